/*
 * Builds the ПТ-ЛД calculation window: a strip drawing with the width box on its overall dimension
 * line, the height list, the flow box and result rows that start hidden. The calculate button
 * reads the three texts, runs the calculator registered under "PTLD" and shows or hides rows and
 * drawings by outcome. It then stores the composite opening, which the result menu reads back
 * through a lambda. Two strip drawings share one rectangle: Image3 is the plain plan shown without
 * a composite result, and Image1 carries the calculated strip with section dimensions. The width
 * labels are placed against Image1. The return button puts the inputs and views back to their
 * starting state.
 */
#include "ptldwindow.h"

#include "calculators/calculator.h"
#include "calculators/panel.h"
#include "controls.h"
#include "orders/coretext.h"
#include "resultmenu.h"
#include "stripdrawing.h"
#include "windowregistry.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace talir::calcwin {
namespace {

using Kind = ControlSpec::Kind;

// Shared rectangle of both strip drawings, in client coordinates. Every position taken from a
// drawing layout is shifted by its top-left (40, 84).
const QRect kDrawing(40, 84, 740, 150);

// The figures shown only with a result, and of those the flow-dependent rows.
constexpr std::initializer_list<const char*> kHeadings = {"Label4", "Label9", "Label10", "Label11"};
// Shown only when the outcome is composite and the result also sets flowShown.
constexpr std::initializer_list<const char*> kFlowRows = {"Label6", "Label7", "txtP1", "Label8",
                                                          "txtL02"};
// Width labels over the left end, middle and right end sections. placeWidths re-centres them after
// every result.
constexpr std::initializer_list<const char*> kWidths = {"txtE1", "txtE", "txtE2"};

} // namespace

// Built once. Its first entry "30" is the height the window starts with and the one btn2_Click
// restores.
const QStringList& PtldWindow::openingHeights() {
    static const QStringList heights = {"30",  "55",  "80",  "105", "130", "155", "180",
                                        "205", "230", "255", "280", "305", "330", "355",
                                        "380", "405", "430", "455", "480", "505"};
    return heights;
}

// The ResultMenu lambda reads opening_ each time it is called, so the menu always sees the latest
// stored result. The controls must exist before connectHandlers and the default button, because
// both look them up by name.
PtldWindow::PtldWindow()
    : ToolWindow({QStringLiteral("ПОДБОР СОСТАВНЫХ РЕШЕТОК ТАЛИР ПТ-ЛД"), QSize(820, 512),
                  QStringLiteral(":/emblem.svg")}),
      resultMenu_(new ResultMenu(this, [this] { return opening_; })) {
    buildControls();
    connectHandlers();
    setDefaultButton(control<QPushButton>(QStringLiteral("btnpodb")));
    control(QStringLiteral("txtL"))->setFocus();
}

void PtldWindow::buildControls() {
    QWidget* c = client();
    // Plain plan, visible until a composite result is shown.
    auto* plain = new StripDrawing(drawings::stripPlanBeforeCalculation(), c);
    plain->setObjectName(QStringLiteral("Image3"));
    plain->setGeometry(kDrawing);
    // Until a calculation draws its strip, the dimensioned plan is that of
    // the typical one.
    drawings::StripPlan typical = drawings::stripPlanBeforeCalculation();
    typical.sectionDimensions = true;
    auto* dimensioned = new StripDrawing(std::move(typical), c);
    dimensioned->setObjectName(QStringLiteral("Image1"));
    dimensioned->setGeometry(kDrawing);
    dimensioned->hide();
    // The width labels and the width box take their first positions from this layout's text boxes,
    // shifted by the drawing's origin. For example, a text box at (100, 20) inside the drawing
    // lands at (140, 104) in the client.
    const drawings::StripLayout layout = dimensioned->layout();
    const QPoint at = kDrawing.topLeft();
    const auto onDrawing = [at](const QRectF& box) { return box.toRect().translated(at); };
    const calculators::StripCaptions& captions = calculators::stripCaptions();
    // clang-format off
    createControls(c, {
        {Kind::Picture,  "Image2",  ":/logo.svg", {204, 8, 413, 68}},
        {Kind::Label,    "txtE1",   {}, onDrawing(layout.leftEndText)},
        {Kind::Label,    "txtE",    {}, onDrawing(layout.middleText)},
        {Kind::Label,    "txtE2",   {}, onDrawing(layout.rightEndText)},
        {Kind::LineEdit, "txtL",    "0", onDrawing(layout.overallText)},
        {Kind::Label,    "Label3",  "ИСХОДНЫЕ ДАННЫЕ", {24, 246, 200, 17}, {0, true}},
        {Kind::Label,    "Label1",  toQString(captions.length), {24, 270, 290, 17}},
        {Kind::Label,    "txtP",    {}, {320, 270, 90, 17}},
        {Kind::Label,    "Label2",  toQString(captions.height), {24, 296, 290, 17}},
        {Kind::ComboBox, "txtB",    {}, {320, 293, 65, 21}},
        {Kind::Label,    "Label5",  toQString(calculators::flowCaption()), {24, 322, 290, 17}},
        {Kind::LineEdit, "txtQ",    "0", {320, 320, 65, 19}},
        {Kind::Button,   "btnpodb", "ПОДОБРАТЬ РЕШЕТКИ", {500, 262, 193, 25}},
        {Kind::Button,   "btn2",    "ВЕРНУТЬСЯ К ВЫБОРУ ТИПА РЕШЕТОК", {460, 296, 273, 33}},
        {Kind::Button,   "btn4",    "Выход", {556, 338, 81, 25}, {14.25, true}},
        {Kind::Label,    "Label4",  toQString(captions.order), {16, 374, 290, 17}, {0, false, true}, false},
        {Kind::Label,    "Label9",  toQString(captions.freeArea), {330, 366, 160, 30}, {}, false},
        {Kind::Label,    "Label11", toQString(captions.mass), {500, 366, 110, 30}, {}, false},
        {Kind::Label,    "txtG",    {}, {16, 404, 310, 17}},
        {Kind::Label,    "txtS",    {}, {330, 404, 160, 17}},
        {Kind::Label,    "txtM",    {}, {500, 404, 110, 17}},
        {Kind::Label,    "txtG1",   {}, {16, 428, 310, 17}},
        {Kind::Label,    "txtS1",   {}, {330, 428, 160, 17}},
        {Kind::Label,    "txtM1",   {}, {500, 428, 110, 17}},
        {Kind::Label,    "txtG2",   {}, {16, 452, 310, 17}},
        {Kind::Label,    "txtS2",   {}, {330, 452, 160, 17}},
        {Kind::Label,    "txtM2",   {}, {500, 452, 110, 17}},
        {Kind::Label,    "Label10", toQString(captions.totalArea), {620, 366, 190, 30}, {}, false},
        {Kind::Label,    "txtSob",  {}, {620, 398, 190, 17}},
        {Kind::Label,    "Label6",  toQString(captions.pressure), {620, 422, 190, 17}, {}, false},
        {Kind::Label,    "Label7",  "Δ", {620, 442, 10, 17}, {}, false},
        {Kind::Label,    "txtP1",   {}, {628, 442, 170, 17}, {}, false},
        {Kind::Label,    "Label8",  toQString(captions.jetThrow), {620, 466, 190, 17}, {}, false},
        {Kind::Label,    "txtL02",  {}, {620, 486, 190, 17}, {}, false},
    });
    // clang-format on
    for (const char* name : kWidths)
        control<QLabel>(QString::fromLatin1(name))->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Centred so the typed width sits on the overall dimension line.
    control<QLineEdit>(QStringLiteral("txtL"))->setAlignment(Qt::AlignCenter);

    auto* heights = control<QComboBox>(QStringLiteral("txtB"));
    heights->setEditable(true);
    // Editable with NoInsert: a typed height is passed to the calculator as typed but never joins
    // the list.
    heights->setInsertPolicy(QComboBox::NoInsert);
    // A typed height stays as typed: no completion to a standard opening
    // that begins with the same digits ("20" is not "205").
    heights->setCompleter(nullptr);
    heights->addItems(openingHeights());
    heights->setCurrentIndex(0);

    // The help menu lives on the window's menu bar, separate from the result context menu.
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Помощь"));
    menu->setObjectName(QStringLiteral("mnuHelp"));
    menu->addAction(QStringLiteral("Справка"), this, &PtldWindow::mnuSpr_Click)
        ->setObjectName(QStringLiteral("mnuSpr"));
    menu->addAction(QStringLiteral("О программе"), this, &PtldWindow::mnuOpr_Click)
        ->setObjectName(QStringLiteral("mnuOpr"));

    // Tab order covers only the inputs and buttons; result labels are skipped.
    setTabOrderOf(c, {"txtL", "txtB", "txtQ", "btnpodb", "btn2", "btn4"});
}

// The gotFocus handlers select the whole text, so a first keystroke replaces the default "0".
void PtldWindow::connectHandlers() {
    connect(control<QPushButton>(QStringLiteral("btnpodb")), &QPushButton::clicked, this,
            &PtldWindow::btnpodb_Click);
    connect(control<QPushButton>(QStringLiteral("btn2")), &QPushButton::clicked, this,
            &PtldWindow::btn2_Click);
    connect(control<QPushButton>(QStringLiteral("btn4")), &QPushButton::clicked, this,
            &PtldWindow::btn4_Click);
    connect(control<SelectAllLineEdit>(QStringLiteral("txtL")), &SelectAllLineEdit::gotFocus, this,
            &PtldWindow::txtL_GotFocus);
    connect(control<SelectAllLineEdit>(QStringLiteral("txtQ")), &SelectAllLineEdit::gotFocus, this,
            &PtldWindow::txtQ_GotFocus);
}

// Every name passed here must have been created in buildControls, because the looked-up control is
// used without a null check.
void PtldWindow::setShown(std::initializer_list<const char*> names, bool shown) {
    for (const char* name : names)
        control(QString::fromLatin1(name))->setVisible(shown);
}

void PtldWindow::btnpodb_Click() {
    // Without a registered calculator the click changes nothing: the previous result, drawing and
    // stored opening stay.
    const auto calculate = calculators::calculatorFor("PTLD");
    if (!calculate)
        return; // the strip cannot be calculated yet
    calculators::Input input;
    input.a = toUtf8(control<QLineEdit>(QStringLiteral("txtL"))->text());
    input.b = toUtf8(control<QComboBox>(QStringLiteral("txtB"))->currentText());
    input.q = toUtf8(control<QLineEdit>(QStringLiteral("txtQ"))->text());
    input.notation = notationOf(QLocale());
    const core::Result result = calculate(input);
    applyResult(result);
    // The result belongs to the texts it was calculated from, whatever is
    // typed into the boxes afterwards.
    opening_ = shownOpening(QStringLiteral("PTLD"), input, result);
    // Refresh only after opening_ is stored: the menu enables its result items from whatever the
    // lambda returns now.
    resultMenu_->refresh();
}

void PtldWindow::applyResult(const core::Result& result) {
    // Only a composite outcome shows the headings, the dimensioned drawing and the widths. Any
    // other outcome shows the plain plan and hides the flow rows. The widths are never hidden
    // here, so after a composite result they stay visible through a later non-composite one until
    // btn2_Click.
    const bool composite = result.outcome == core::Outcome::Composite;
    setShown(kFlowRows, composite && result.flowShown);
    setShown(kHeadings, composite);
    // A composite result without a strip keeps whatever strip Image1 last drew, which is the
    // typical plan before any calculation.
    if (composite && result.strip)
        control<StripDrawing>(QStringLiteral("Image1"))->setStrip(*result.strip);
    control(QStringLiteral("Image1"))->setVisible(composite);
    control(QStringLiteral("Image3"))->setVisible(!composite);
    if (composite)
        setShown(kWidths, true);
    // Texts are keyed by control name, and a name for which control<QLabel> gives null is skipped.
    for (const auto& [name, text] : result.texts) {
        if (auto* label = control<QLabel>(toQString(name))) {
            label->setText(toQString(text));
            fitText(label);
        }
    }
    // Placed after the texts are set, because each width label's size depends on its new text.
    placeWidths();
}

// Each width stands centred over the dimension line of its sections,
// wherever the strip just drawn puts it, and inside the drawing.
void PtldWindow::placeWidths() {
    const auto* drawing = control<StripDrawing>(QStringLiteral("Image1"));
    const drawings::StripLayout layout = drawing->layout();
    const QRect bounds = drawing->geometry();
    for (const auto& [name, box] :
         {std::pair{"txtE1", layout.leftEndText}, std::pair{"txtE", layout.middleText},
          std::pair{"txtE2", layout.rightEndText}}) {
        auto* label = control<QLabel>(QString::fromLatin1(name));
        const QFontMetrics metrics(label->font());
        // The width is the larger of the layout box and the text advance plus 2, capped at the
        // drawing width. For example, a box 60 wide and text 80 wide give 82.
        const int width =
            std::min(bounds.width(),
                     std::max(qRound(box.width()), metrics.horizontalAdvance(label->text()) + 2));
        // The label is clamped so it stays inside the drawing. With bounds left 40 and width 740,
        // the right edge is 779. An 82-wide label centred at x=20 in the drawing gives
        // 20−41+40=19, which is clamped to 40. The upper limit is 779+1−82=698.
        const int left = std::clamp(qRound(box.center().x() - width / 2.0) + bounds.left(),
                                    bounds.left(), bounds.right() + 1 - width);
        // At least one font line high, even when the layout box is thinner.
        label->setGeometry(left, qRound(box.top()) + bounds.top(), width,
                           std::max(qRound(box.height()), metrics.height()));
    }
}

// Returns to the starting state, except that the width box is left empty where a new window shows
// "0". The width labels keep their texts but are hidden, and Image1 keeps its last strip behind
// the plain plan.
void PtldWindow::btn2_Click() {
    goHome();
    control<QLineEdit>(QStringLiteral("txtL"))->setText(QString());
    control<QComboBox>(QStringLiteral("txtB"))->setCurrentText(QStringLiteral("30"));
    control<QLineEdit>(QStringLiteral("txtQ"))->setText(QStringLiteral("0"));
    setShown(kWidths, false);
    for (const char* name : {"txtP", "txtG", "txtG1", "txtG2", "txtS", "txtS1", "txtS2", "txtM",
                             "txtM1", "txtM2", "txtSob"})
        control<QLabel>(QString::fromLatin1(name))->clear();
    setShown(kFlowRows, false);
    setShown(kHeadings, false);
    control(QStringLiteral("Image1"))->hide();
    control(QStringLiteral("Image3"))->show();
    // Cleared before refresh so the result items and their shortcuts are disabled.
    opening_.reset();
    resultMenu_->refresh();
}

void PtldWindow::btn4_Click() {
    askToExit();
}
void PtldWindow::mnuSpr_Click() {
    // Help opens the strip help page named in the registry's application window list.
    openHelp(registry().appWindows().stripHelp);
}
void PtldWindow::mnuOpr_Click() {
    openAbout();
}

// Selecting the whole text on focus lets typing replace the previous width instead of adding to
// it.
void PtldWindow::txtL_GotFocus() {
    control<SelectAllLineEdit>(QStringLiteral("txtL"))->selectWhole();
}
void PtldWindow::txtQ_GotFocus() {
    control<SelectAllLineEdit>(QStringLiteral("txtQ"))->selectWhole();
}

} // namespace talir::calcwin
