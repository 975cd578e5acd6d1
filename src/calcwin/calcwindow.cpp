/*
 * Drives one calculation window for a grille type given by a WindowDescriptor. The constructor
 * lays out the widgets from control tables, adds the help menu and connects buttons and boxes by
 * object name. btn1 reads the boxes, runs the descriptor's calculator and passes the Result to
 * applyResult, which shows either the message label or the panel and keeps the sketch name and
 * section. btn2_Click reads that kept state to bring up the sketch, btn3_Click clears the inputs,
 * and the result menu reads the recorded opening through a callback.
 */
#include "calcwindow.h"

#include "calculators/panel.h"
#include "controls.h"
#include "orders/coretext.h"
#include "resultmenu.h"
#include "sketchwindow.h"
#include "windowregistry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace talir::calcwin {
namespace {

using Kind = ControlSpec::Kind;

const QString kEmblem = QStringLiteral(":/emblem.svg");
// Client size at 96 dpi; a jet-throw window is kJetThrowRow taller, for example 761 by 556.
constexpr int kWidth = 761;
constexpr int kHeight = 524;
constexpr int kJetThrowRow = 32; // the jet-throw row pushes the footnote down

// Controls hidden when a result does not show the air flow; txtL02 and Label10 exist only in
// jet-throw windows, so lookups of them may find nothing.
const QStringList& flowRow() {
    static const QStringList controls = {"txtP", "txt7", "txt8", "txtL02", "Label10"};
    return controls;
}

} // namespace

// The result menu gets a callback rather than a copy, so it always reads the current opening_.
// Controls are built before the handlers are connected and the default button is set, because both
// look the widgets up by name.
CalcWindow::CalcWindow(const calculators::WindowDescriptor& descriptor)
    : ToolWindow({toQString(descriptor.caption),
                  QSize(kWidth, kHeight + (descriptor.jetThrow ? kJetThrowRow : 0)),
                  descriptor.emblemIcon ? kEmblem : QString()}),
      descriptor_(descriptor), resultMenu_(new ResultMenu(this, [this] { return opening_; })) {
    buildControls();
    buildMenu();
    connectHandlers();
    setDefaultButton(control<QPushButton>(QStringLiteral("btn1")));
    control(QStringLiteral("txtA"))->setFocus();
}

// The figures keep to one line (a value never wraps away from its name), so
// their boxes are one line high where the captions beside them take two.
void CalcWindow::buildControls() {
    // With a jet-throw row the footnote txt4 moves below it: 504 + 32 = 536, beneath Label10 and
    // txtL02 at 512.
    const int footnoteTop = 504 + (descriptor_.jetThrow ? kJetThrowRow : 0);
    QWidget* c = client();
    // clang-format off
    createControls(c, {
        {Kind::Picture,  "Image1", ":/logo.svg",                            {174, 24, 413, 68}},
        {Kind::Button,   "btn4",   "Выход",                                 {340, 104, 81, 25}, {14.25, true}},
        {Kind::Button,   "btn3",   "ВЕРНУТЬСЯ К ВЫБОРУ ТИПА РЕШЕТОК",       {24, 152, 273, 33}},
        {Kind::Label,    "Label1", toQString(descriptor_.label1),           {24, 216, 289, 17}},
        {Kind::LineEdit, "txtA",   "0",                                     {320, 216, 49, 19}},
        {Kind::Label,    "Label2", toQString(descriptor_.label2),           {24, 240, 281, 17}},
        {Kind::LineEdit, "txtB",   "0",                                     {320, 240, 49, 19}},
        {Kind::Label,    "Label3", toQString(calculators::flowCaption()),   {440, 216, 137, 17}},
        {Kind::LineEdit, "txtQ",   "0",                                     {592, 216, 49, 19}},
        {Kind::Button,   "btn1",   "ПОДОБРАТЬ РЕШЕТКИ",                     {464, 248, 193, 25}},
        {Kind::Button,   "btn2",   "ПОКАЗАТЬ ЭСКИЗ",                        {464, 280, 193, 25}, {}, false},
        {Kind::Label,    "Label5", {},                                      {136, 352, 145, 17}, {0, false, true}, false},
        {Kind::Label,    "txtD5",  {},                                      {24, 376, 385, 25}, {0, true}, false},
        {Kind::Label,    "txt1",   {},                                      {16, 408, 129, 17}, {}, false},
        {Kind::Label,    "txt2",   {},                                      {152, 408, 217, 17}, {}, false},
        {Kind::Label,    "txt3",   {},                                      {152, 432, 217, 17}, {}, false},
        {Kind::Label,    "txt4",   {},                                      {16, footnoteTop, 737, 17}, {}, false},
        {Kind::Label,    "txt5",   {},                                      {424, 376, 121, 25}, {}, false},
        {Kind::Label,    "txtFcc", {},                                      {552, 376, 121, 17}, {}, false},
        {Kind::Label,    "txt9",   {},                                      {424, 416, 145, 33}, {}, false},
        {Kind::Label,    "txtSo",  {},                                      {584, 416, 97, 17}, {}, false},
        {Kind::Label,    "txt6",   {},                                      {424, 448, 137, 25}, {}, false},
        {Kind::Label,    "txtm",   {},                                      {568, 448, 81, 17}, {}, false},
        {Kind::Label,    "txt7",   {},                                      {424, 480, 121, 17}, {}, false},
        {Kind::Label,    "txt8",   {},                                      {552, 480, 9, 17}, {}, false},
        {Kind::Label,    "txtP",   {},                                      {560, 480, 129, 17}, {}, false},
        {Kind::Label,    "txtNo",  {},                                      {92, 416, 577, 89}, {18, false, true}, false},
        {Kind::Label,    "Label6", "Label6",                                {0, 0, 0, 0}, {}, false},
        {Kind::Label,    "Label7", "Label7",                                {0, 0, 0, 0}, {}, false},
        {Kind::Label,    "Label8", "Label8",                                {0, 0, 0, 0}, {}, false},
        {Kind::Label,    "Label9", "Label9",                                {0, 0, 0, 0}, {}, false},
    });
    // clang-format on
    if (descriptor_.jetThrow) {
        // Only jet-throw windows get this row; elsewhere applyResult finds no control for these
        // names and skips their texts.
        createControls(c, {
                              {Kind::Label, "Label10", {}, {424, 512, 137, 17}, {}, false},
                              {Kind::Label, "txtL02", {}, {568, 512, 121, 17}, {}, false},
                          });
    }
    // The fixed captions of the panel are those every window and the
    // command-line companion share.
    for (const auto& line : calculators::panelLines())
        if (auto* label = control<QLabel>(toQString(line.control));
            label && !line.caption.empty()) {
            // Replaces the empty texts from the tables, so fitText has to run again for the new
            // text.
            label->setText(toQString(line.caption));
            fitText(label);
        }
    // Extras are created after the table, at the positions the descriptor gives; Option becomes a
    // radio button, any other kind a check box.
    for (const auto& extra : descriptor_.extras) {
        const Kind kind =
            extra.kind == calculators::ExtraControl::Kind::Option ? Kind::Option : Kind::CheckBox;
        // Both widget kinds derive from QAbstractButton, so the cast succeeds and setChecked
        // applies the descriptor's initial state.
        auto* widget = qobject_cast<QAbstractButton*>(createControl(
            c, {kind, toQString(extra.name), toQString(extra.text),
                QRect(extra.rect.left, extra.rect.top, extra.rect.width, extra.rect.height)}));
        widget->setChecked(extra.checked);
    }
    // Only the seven main controls are chained; the extras are not in this list.
    setTabOrderOf(c, {"txtA", "txtB", "txtQ", "btn1", "btn2", "btn3", "btn4"});
}

void CalcWindow::buildMenu() {
    QMenu* menu = menuBar()->addMenu(QStringLiteral("&Помощь"));
    menu->setObjectName(toQString(descriptor_.menu));
    QAction* help = menu->addAction(QStringLiteral("Справка"), this, &CalcWindow::mnuSpr_Click);
    help->setObjectName(toQString(descriptor_.menuHelp));
    QAction* about =
        menu->addAction(QStringLiteral("О программе"), this, &CalcWindow::mnuProg_Click);
    about->setObjectName(toQString(descriptor_.menuAbout));
}

void CalcWindow::connectHandlers() {
    const auto button = [this](const char* name) {
        return control<QPushButton>(QString::fromLatin1(name));
    };
    connect(button("btn1"), &QPushButton::clicked, this, &CalcWindow::btn1_Click);
    connect(button("btn2"), &QPushButton::clicked, this, &CalcWindow::btn2_Click);
    connect(button("btn3"), &QPushButton::clicked, this, &CalcWindow::btn3_Click);
    connect(button("btn4"), &QPushButton::clicked, this, &CalcWindow::btn4_Click);
    const auto box = [this](const char* name) {
        return control<SelectAllLineEdit>(QString::fromLatin1(name));
    };
    connect(box("txtA"), &SelectAllLineEdit::gotFocus, this, &CalcWindow::txtA_GotFocus);
    connect(box("txtB"), &SelectAllLineEdit::gotFocus, this, &CalcWindow::txtB_GotFocus);
    connect(box("txtQ"), &SelectAllLineEdit::gotFocus, this, &CalcWindow::txtQ_GotFocus);
    for (const auto& extra : descriptor_.extras) {
        // Extras that name no window, such as the PTF and PTJ check boxes, get no handler; only
        // readInput reads their state.
        if (extra.closes.empty() && extra.shows.empty())
            continue;
        // The ПТ-Д6 pair: picking the other variant unloads one window and
        // shows the other.
        connect(control<QAbstractButton>(toQString(extra.name)), &QAbstractButton::clicked, this,
                [closes = toQString(extra.closes), shows = toQString(extra.shows)] {
                    // The window named to close goes first, then the other one is shown.
                    if (!closes.isEmpty())
                        registry().close(closes);
                    if (!shows.isEmpty())
                        registry().show(shows);
                });
    }
}

calculators::Input CalcWindow::readInput() const {
    calculators::Input input;
    // The raw box texts go to the calculator unconverted; reading and checking the numbers is left
    // to it.
    input.a = toUtf8(control<QLineEdit>(QStringLiteral("txtA"))->text());
    input.b = toUtf8(control<QLineEdit>(QStringLiteral("txtB"))->text());
    input.q = toUtf8(control<QLineEdit>(QStringLiteral("txtQ"))->text());
    // Only check boxes feed input.sub, and with several the last one's state would win; option
    // buttons are not read.
    for (const auto& extra : descriptor_.extras)
        if (extra.kind == calculators::ExtraControl::Kind::CheckBox)
            input.sub = control<QCheckBox>(toQString(extra.name))->isChecked();
    input.notation = notationOf(QLocale());
    return input;
}

void CalcWindow::btn1_Click() {
    if (!descriptor_.calculate)
        return; // this grille type cannot be calculated yet
    const calculators::Input input = readInput();
    const core::Result result = descriptor_.calculate(input);
    applyResult(result);
    // The result belongs to the texts it was calculated from, whatever is
    // typed into the boxes afterwards.
    opening_ = shownOpening(toQString(descriptor_.name), input, result);
    // Refreshed only after opening_ is replaced, since the menu reads it through the constructor's
    // callback.
    resultMenu_->refresh();
}

// Shows or hides each control named by the shared panel lines, plus the sketch button; names with
// no control in this window are skipped.
void CalcWindow::setPanelVisible(bool visible) {
    for (const auto& line : calculators::panelLines())
        if (QWidget* widget = control(toQString(line.control)))
            widget->setVisible(visible);
    control(QStringLiteral("btn2"))->setVisible(visible);
}

void CalcWindow::applyResult(const core::Result& result) {
    auto* message = control<QLabel>(QStringLiteral("txtNo"));
    // Any outcome other than Composite appears only as the txtNo message with the panel hidden;
    // sketch_ and section_ then keep their earlier values.
    if (result.outcome != core::Outcome::Composite) {
        setPanelVisible(false);
        message->setText(toQString(result.text("txtNo")));
        message->show();
        fitText(message);
        return;
    }
    message->hide();
    setPanelVisible(true);
    // Each named text goes to the label of that name; names with no label in this window are
    // skipped.
    for (const auto& [name, text] : result.texts) {
        if (auto* label = control<QLabel>(toQString(name))) {
            label->setText(toQString(text));
            // Hidden labels keep their size, among them Label6 to Label9, created hidden with an
            // empty rectangle to carry the dimension texts that btn2_Click passes to the sketch.
            if (label->isVisible())
                fitText(label);
        }
    }
    // Runs after setPanelVisible(true), so the flow row stays hidden even if the panel has just
    // shown it.
    if (!result.flowShown)
        for (const QString& name : flowRow())
            if (QWidget* widget = control(name))
                widget->hide();
    sketch_ = toQString(result.sketch);
    section_ = result.section;
}

void CalcWindow::btn2_Click() {
    // Nothing to show before the first composite result.
    if (sketch_.isEmpty())
        return;
    registry().hide(objectName());
    registry().show(sketch_);
    // PTD6 and PTD6set list both of their sketches; each listed sketch other than the chosen one
    // is hidden, so only one is up.
    for (const std::string& other : descriptor_.sharedSketches)
        if (toQString(other) != sketch_)
            registry().hide(toQString(other));
    // The section is passed only when the result carried one; the four dimension texts come from
    // the labels Label6 to Label9.
    if (auto* sketch = registry().windowAs<SketchWindow>(sketch_)) {
        const auto text = [this](const char* name) {
            return control<QLabel>(QString::fromLatin1(name))->text();
        };
        if (section_)
            sketch->setSection(*section_);
        sketch->setDimensionTexts(text("Label6"), text("Label7"), text("Label8"), text("Label9"));
    }
}

void CalcWindow::btn3_Click() {
    // Returns to the state of a new window: boxes at 0, panel and message hidden, and no opening
    // left for the refreshed result menu.
    goHome();
    for (const char* name : {"txtA", "txtB", "txtQ"})
        control<QLineEdit>(QString::fromLatin1(name))->setText(QStringLiteral("0"));
    setPanelVisible(false);
    control(QStringLiteral("txtNo"))->hide();
    opening_.reset();
    resultMenu_->refresh();
}

void CalcWindow::btn4_Click() {
    askToExit();
}
void CalcWindow::mnuSpr_Click() {
    openHelp(toQString(descriptor_.helpFirst), descriptor_.staysOnHelp);
}
void CalcWindow::mnuProg_Click() {
    openAbout();
}

void CalcWindow::txtA_GotFocus() {
    // SelectAllLineEdit emits gotFocus twice, at once and again after a click is handled, so the
    // whole-text selection also survives a mouse click.
    control<SelectAllLineEdit>(QStringLiteral("txtA"))->selectWhole();
}
void CalcWindow::txtB_GotFocus() {
    control<SelectAllLineEdit>(QStringLiteral("txtB"))->selectWhole();
}
void CalcWindow::txtQ_GotFocus() {
    control<SelectAllLineEdit>(QStringLiteral("txtQ"))->selectWhole();
}

} // namespace talir::calcwin
