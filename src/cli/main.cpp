#include "cli.h"
#include "orders/fileerror.h"
#include "orders/language.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {
// Only a sketch, an order sheet or a PDF of a batch needs fonts and a painter, so only then
// is the program a GUI application, on the offscreen platform unless told
// otherwise: it never needs a display.
bool draws(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strncmp(argv[i], "--sketch", 8) == 0 || std::strncmp(argv[i], "--sheet", 7) == 0)
            return true;
        // A batch written as the order list's PDF.
        const std::size_t length = std::strlen(argv[i]);
        if (length >= 4 && argv[i][length - 4] == '.' &&
            std::tolower(static_cast<unsigned char>(argv[i][length - 3])) == 'p' &&
            std::tolower(static_cast<unsigned char>(argv[i][length - 2])) == 'd' &&
            std::tolower(static_cast<unsigned char>(argv[i][length - 1])) == 'f')
            return true;
        if (std::strcmp(argv[i], "--format=pdf") == 0 ||
            (std::strcmp(argv[i], "--format") == 0 && i + 1 < argc &&
             std::strcmp(argv[i + 1], "pdf") == 0))
            return true;
    }
    return false;
}
} // namespace

int main(int argc, char* argv[]) {
    talir::platform::prepareConsole();
    std::unique_ptr<QCoreApplication> app;
    if (draws(argc, argv)) {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        talir::platform::prepareFonts();
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    talir::orders::useUserLanguage();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    QFile standardOutput;
    standardOutput.open(stdout, QIODevice::WriteOnly);
    const auto output = talir::cli::run(arguments, &standardOutput);
    standardOutput.flush();
    // A batch that failed writing to standard output has said so already:
    // one line per failure.
    if (output.status != 0 && output.out.isEmpty()) {
        talir::platform::writeText(stderr, output.err);
        return output.status;
    }
    // What could not be written to standard output (a full disk, a closed
    // pipe) is a failure, not a result.
    const bool written = talir::platform::writeText(stdout, output.out);
    const int reason = errno;
    talir::platform::writeText(stderr, output.err);
    if (!written) {
        const QString message = QStringLiteral("talir-calc: не удалось записать в стандартный "
                                               "вывод: %1\n")
                                    .arg(reason != 0 ? talir::orders::systemReason(reason)
                                                     : QStringLiteral("ошибка записи"));
        talir::platform::writeText(stderr, message);
        return 2;
    }
    return output.status;
}
