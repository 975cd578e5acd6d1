/*
 * Checks a --sketch file name against the file kinds the drawings code accepts, then writes a
 * result's sketch from its named sketch, its section and four label texts, turning each failure
 * into an Output status and message.
 */
#include "sketchcommand.h"

#include "drawings/sketchexport.h"
#include "drawings/sketchtable.h"
#include "orders/coretext.h"

namespace talir::cli {

QString sketchFileProblem(const QString& fileName) {
    if (drawings::sketchFileKind(fileName))
        return {};
    return QStringLiteral("--sketch записывает файлы %1, а не %2")
        .arg(drawings::sketchFileSuffixes(), fileName);
}

Output writeResultSketch(const QString& fileName, const core::Result& result) {
    const drawings::SketchDescription* sketch = drawings::findSketch(toQString(result.sketch));
    // Both a known sketch name and a section are needed; without either, status 1 and nothing is
    // written.
    if (!sketch || !result.section)
        return {1,
                {},
                QStringLiteral("talir-calc: у этого результата нет эскиза; в %1 ничего не записано")
                        .arg(fileName) +
                    QLatin1Char('\n')};
    // The labels come from controls Label6 to Label9, and a control the result never set gives an
    // empty label.
    const drawings::SketchSheet sheet{
        .sketch = sketch,
        .section = *result.section,
        .texts = {toQString(result.text("Label6")), toQString(result.text("Label7")),
                  toQString(result.text("Label8")), toQString(result.text("Label9"))}};
    QString error;
    if (!drawings::writeSketch(fileName, sheet, &error))
        return {2,
                {},
                QStringLiteral("talir-calc: не удалось записать %1: %2").arg(fileName, error) +
                    QLatin1Char('\n')};
    return {};
}

} // namespace talir::cli
