/*
 * Parses the talir-calc command line and runs either one calculation or a batch. run() marks where
 * the options end, parses them and answers --help and --version, then checks which options go
 * together: -o and --format only with --batch; --sketch, --sheet, --json and --sub only without
 * it. A single calculation runs the named window's calculator on three texts and prints the result
 * as JSON or as the lines the window shows, optionally writing a sketch or order sheet; the exit
 * status is the largest of the steps' statuses.
 */
#include "cli.h"

#include "batch.h"
#include "calculators/calculator.h"
#include "calculators/panel.h"
#include "orders/coretext.h"
#include "orders/openingjson.h"
#include "orders/velocity.h"
#include "sheetcommand.h"
#include "sketchcommand.h"
#include "talir_version.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

#include <algorithm>

namespace talir::cli {
namespace {

QString jsonString(const QString& text) {
    QString quoted = QStringLiteral("\"");
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '"':
            quoted += QStringLiteral("\\\"");
            break;
        case '\\':
            quoted += QStringLiteral("\\\\");
            break;
        case '\n':
            quoted += QStringLiteral("\\n");
            break;
        case '\r':
            quoted += QStringLiteral("\\r");
            break;
        case '\t':
            quoted += QStringLiteral("\\t");
            break;
        default:
            if (c.unicode() < 0x20)
                quoted += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    return quoted + QLatin1Char('"');
}

// The object is assembled by hand so the keys keep a fixed order: window, outcome, texts,
// flow_shown, sketch, products, figures, and v last, only when it is given.
QString toJson(const QString& window, const core::Result& result, std::optional<double> v) {
    QStringList texts;
    for (const auto& [control, text] : result.texts)
        texts << jsonString(toQString(control)) + QStringLiteral(": ") +
                     jsonString(toQString(text));
    // The keys before "products" keep the bytes they always had; the numbers
    // follow in QJsonDocument's notation.
    const auto compact = [](const auto& json) {
        return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
    };
    // The air velocity in the free area, as the batch's JSON gives it.
    const QString velocity =
        v ? QStringLiteral(", \"v\": ") +
                QString::fromUtf8(
                    QJsonDocument(QJsonArray{*v}).toJson(QJsonDocument::Compact).chopped(1).mid(1))
          : QString();
    return QStringLiteral("{\"window\": %1, \"outcome\": %2, \"texts\": {%3}, "
                          "\"flow_shown\": %4, \"sketch\": %5, \"products\": %6, "
                          "\"figures\": %7%8}")
        .arg(jsonString(window), jsonString(toQString(core::outcomeName(result.outcome))),
             texts.join(QStringLiteral(", ")),
             result.flowShown ? QStringLiteral("true") : QStringLiteral("false"),
             result.sketch.empty() ? QStringLiteral("null") : jsonString(toQString(result.sketch)),
             compact(orders::productsJson(result)), compact(orders::figuresJson(result)), velocity);
}

// The strip window reads its results as rows of order line, free area and
// mass, then the totals.
QStringList readStrip(const core::Result& result) {
    QStringList shown;
    // Only non-blank texts are kept, in this order, so an empty second or third row leaves no
    // blank line.
    const char* const order[] = {"txtG",  "txtS",  "txtM",  "txtG1", "txtS1",
                                 "txtM1", "txtG2", "txtS2", "txtM2", "txtSob"};
    for (const char* control : order) {
        const QString text = toQString(result.text(control));
        if (!text.trimmed().isEmpty())
            shown << text;
    }
    // txtP1, prefixed with Δ, and txtL02 are added only for a composite result that shows the
    // flow.
    if (result.outcome == core::Outcome::Composite && result.flowShown) {
        shown << QStringLiteral("Δ") + toQString(result.text("txtP1"));
        shown << toQString(result.text("txtL02"));
    }
    return shown;
}

Output fail(const QString& message) {
    // Unlike a batch failure, a command-line error appends the whole usage text after the message.
    return {2, {}, QStringLiteral("talir-calc: ") + message + QLatin1Char('\n') + usage()};
}

// The options, in the order the usage text lists them. An option with a
// value name takes the next argument (or "=value").
const QList<QCommandLineOption>& options() {
    static const QList<QCommandLineOption> list{
        {QStringList{"json"}, QStringLiteral("вывести один объект JSON одной строкой")},
        {QStringList{"locale"}, QStringLiteral("запись чисел в текстах"), QStringLiteral("ИМЯ")},
        {QStringList{"sub"}, QStringLiteral("флажок подтипа отмечен")},
        {QStringList{"sketch"}, QStringLiteral("записать эскиз расчета"), QStringLiteral("ФАЙЛ")},
        {QStringList{"sheet"}, QStringLiteral("записать бланк заказа расчета"),
         QStringLiteral("ФАЙЛ")},
        {QStringList{"batch"}, QStringLiteral("список проемов (CSV или XLSX)"),
         QStringLiteral("ФАЙЛ")},
        {QStringList{"o", "output"}, QStringLiteral("куда записать результат"),
         QStringLiteral("ВЫВОД")},
        {QStringList{"format"}, QStringLiteral("csv, json, xlsx или pdf"),
         QStringLiteral("ФОРМАТ")},
        {QStringList{"h", "help"}, QStringLiteral("эта справка")},
        {QStringList{"version"}, QStringLiteral("версия")},
    };
    return list;
}

// An argument containing "=" carries its own value; otherwise its name, with one or two leading
// dashes stripped, is looked up, and only an option with a value name takes the next argument. An
// unknown option takes none.
bool takesValue(const QString& argument) {
    if (argument.contains(QLatin1Char('=')))
        return false;
    const QString name = argument.mid(argument.startsWith(QLatin1String("--")) ? 2 : 1);
    for (const QCommandLineOption& option : options())
        if (option.names().contains(name))
            return !option.valueName().isEmpty();
    return false;
}

// Options come before WINDOW; after it every argument is an input text, even
// "-1" or "-": the parser is told so by a "--" in front of WINDOW.
QStringList endOptionsAtWindow(const QStringList& arguments) {
    // Walks past options and their values; the first argument that is neither, "-" alone included,
    // gets a "--" inserted before it, so "--locale C ОКНО 600 -1 …" becomes "--locale C -- ОКНО
    // 600 -1 …" and "-1" is read as a text. A "--" already present stops the walk and leaves the
    // list as it is.
    QStringList marked = arguments;
    for (qsizetype i = 0; i < marked.size(); ++i) {
        const QString& argument = marked[i];
        if (argument == QLatin1String("--"))
            break;
        if (argument.startsWith(QLatin1Char('-')) && argument.size() > 1) {
            if (takesValue(argument))
                ++i;
            continue;
        }
        marked.insert(i, QStringLiteral("--"));
        break;
    }
    return marked;
}

Output calculateOne(const QCommandLineParser& parser, const QLocale& locale) {
    QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return fail(QStringLiteral("не указано окно расчета"));
    const QString window = positional.takeFirst();
    const auto& names = calculators::calculationWindowNames();
    // The name is checked against the list of calculation windows first, so a listed window that
    // has no calculator gets its own message below.
    if (std::find(names.begin(), names.end(), toUtf8(window)) == names.end())
        return fail(QStringLiteral("неизвестное окно расчета ") + window);
    if (positional.size() != 3)
        return fail(QStringLiteral("после окна нужны три текста: A B Q"));
    const calculators::Calculate calculate = calculators::calculatorFor(toUtf8(window));
    if (!calculate)
        return fail(QStringLiteral("для окна %1 расчета пока нет").arg(window));

    const QString sketchFile = parser.value(QStringLiteral("sketch"));
    // The sketch and sheet file names are checked before calculating, so a bad name fails with
    // status 2 and nothing is printed.
    if (parser.isSet(QStringLiteral("sketch")))
        if (const QString problem = sketchFileProblem(sketchFile); !problem.isEmpty())
            return fail(problem);

    const QString sheetFile = parser.value(QStringLiteral("sheet"));
    if (parser.isSet(QStringLiteral("sheet")))
        if (const QString problem = sheetFileProblem(sheetFile); !problem.isEmpty())
            return fail(problem);

    const calculators::Input input{toUtf8(positional[0]), toUtf8(positional[1]),
                                   toUtf8(positional[2]), parser.isSet(QStringLiteral("sub")),
                                   notationOf(locale)};
    const core::Result result = calculate(input);
    Output output;
    if (parser.isSet(QStringLiteral("json"))) {
        // v is given only when Q reads as a number in the chosen notation; otherwise the JSON has
        // no v key.
        std::optional<double> v;
        if (const auto q = core::readNumber(input.q, input.notation))
            v = orders::freeAreaVelocity(*q, result);
        output.out = toJson(window, result, v) + QLatin1Char('\n');
    } else {
        const auto* descriptor = calculators::findPatternWindow(toUtf8(window));
        QStringList lines;
        // A window with a pattern descriptor prints its panel lines; any other window is read as
        // the strip window.
        if (descriptor)
            for (const std::string& line : calculators::readPanel(result, descriptor->jetThrow))
                lines << toQString(line);
        else
            lines = readStrip(result);
        output.out = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // The sketch's status and error replace those of the output, which are still 0 and empty at
    // this point; the sheet's status then raises the status only if it is larger, and its error is
    // appended.
    if (parser.isSet(QStringLiteral("sketch"))) {
        const Output written = writeResultSketch(sketchFile, result);
        output.status = written.status;
        output.err = written.err;
    }
    if (parser.isSet(QStringLiteral("sheet"))) {
        const Output written =
            writeOpeningSheet(sheetFile, orders::calculatedRow(window, input, result), locale);
        output.status = std::max(output.status, written.status);
        output.err += written.err;
    }
    return output;
}

} // namespace

QString usage() {
    QStringList windows;
    for (const std::string& name : calculators::calculationWindowNames())
        windows << toQString(name);
    // The window names are joined with spaces and put in place of %1.
    return QStringLiteral(
               "Использование: talir-calc [--json] [--locale ИМЯ] [--sub] [--sketch ФАЙЛ] [--] "
               "ОКНО A B Q\n"
               "          или: talir-calc --sheet ФАЙЛ.pdf [--locale ИМЯ] [--sub] [--] ОКНО A B Q\n"
               "          или: talir-calc --batch ФАЙЛ [-o ВЫВОД] [--format csv|json|xlsx|pdf] "
               "[--locale ИМЯ]\n"
               "Подбирает составную решетку ТАЛИР так же, как ее окно расчета: сколько\n"
               "одинаковых секций какого размера заказать для проема A x B (мм) при\n"
               "расходе воздуха Q (м3/ч), с живым сечением, массой, потерями давления и\n"
               "дальнобойностью струи.\n"
               "\n"
               "  ОКНО      одно из: %1\n"
               "  A B Q     тексты, как их вводят в поля окна (для PTLD: L, B, Q)\n"
               "  --json    вывести один объект JSON одной строкой\n"
               "  --locale  запись чисел в текстах, например ru_RU или C (по умолчанию —\n"
               "            языковые настройки пользователя)\n"
               "  --sub     флажок подтипа отмечен (PTF: ПТ-Ф1, PTJ: ПТ-Ж1)\n"
               "  --sketch  записать и эскиз секции в ФАЙЛ (.pdf .svg .png .dxf); если у\n"
               "            результата нет эскиза, ничего не записывается, код выхода 1\n"
               "  --sheet   записать и бланк заказа проема на листе A4 в ФАЙЛ (.pdf); если\n"
               "            решетка не составная, ничего не записывается, код выхода 1\n"
               "  --batch   рассчитать проемы из списка ФАЙЛ (CSV или книга XLSX со\n"
               "            столбцами Марка, Тип, A, B, Q и, по желанию, Подтип — или mark,\n"
               "            window, A, B, Q, sub) и записать их вместе с заказом; CSV в UTF-8\n"
               "            или Windows-1251, разделитель «;», «,» или табуляция\n"
               "  -o        файл результата, «-» — стандартный вывод (по умолчанию); CSV\n"
               "            для программ (столбцы line, mark, window, …), книга XLSX — для\n"
               "            людей (русские заголовки), PDF — список проемов и заказ, затем\n"
               "            бланк заказа каждого составного проема\n"
               "  --format  csv, json, xlsx или pdf (по умолчанию — по расширению файла,\n"
               "            иначе csv)\n"
               "  --help    вывести эту справку\n"
               "  --version вывести версию\n"
               "\n"
               "Код выхода: 0 — готово, 1 — результат без эскиза или бланка, 2 — ошибка.\n")
        .arg(windows.join(QLatin1Char(' ')));
}

Output run(const QStringList& arguments, QIODevice* standardOutput) {
    QCommandLineParser parser;
    parser.addOptions(options());
    parser.addPositionalArgument(QStringLiteral("WINDOW"), QStringLiteral("calculation window"));
    // The parser expects the program name as its first argument, so one is put in front.
    if (!parser.parse(QStringList{QStringLiteral("talir-calc")} + endOptionsAtWindow(arguments)))
        return fail(parser.errorText());
    if (parser.isSet(QStringLiteral("help")))
        return {0, usage(), {}};
    if (parser.isSet(QStringLiteral("version")))
        return {0, QStringLiteral("talir-calc %1\n").arg(QLatin1String(kVersion)), {}};

    // Without --locale, the user's default locale decides how numbers in the texts are read and
    // written.
    const QLocale locale = parser.isSet(QStringLiteral("locale"))
                               ? QLocale(parser.value(QStringLiteral("locale")))
                               : QLocale();
    const bool batch = parser.isSet(QStringLiteral("batch"));
    if (!batch) {
        for (const char* option : {"output", "format"})
            if (parser.isSet(QString::fromLatin1(option)))
                return fail(QStringLiteral("-o и --format задаются только вместе с --batch"));
        return calculateOne(parser, locale);
    }
    if (!parser.positionalArguments().isEmpty())
        return fail(QStringLiteral("--batch читает проемы из файла, а не из аргументов: ") +
                    parser.positionalArguments().join(QLatin1Char(' ')));
    for (const char* option : {"sketch", "sheet"})
        if (parser.isSet(QString::fromLatin1(option)))
            return fail(QStringLiteral("--%1 рисует один проем; для списка проемов сохраните PDF "
                                       "в окне ЗАКАЗ")
                            .arg(QLatin1String(option)));
    if (parser.isSet(QStringLiteral("json")) || parser.isSet(QStringLiteral("sub")))
        return fail(QStringLiteral("с --batch пишите --format json, а подтип — в столбце файла"));
    // The output defaults to "-", standard output, and an empty format lets runBatch go by the
    // output's name.
    BatchOptions batchOptions{.input = parser.value(QStringLiteral("batch")),
                              .output = QStringLiteral("-"),
                              .format = parser.value(QStringLiteral("format")),
                              .locale = locale};
    if (parser.isSet(QStringLiteral("output")))
        batchOptions.output = parser.value(QStringLiteral("output"));
    return runBatch(batchOptions, standardOutput);
}

} // namespace talir::cli
