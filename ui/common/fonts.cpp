#include "ui/common/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QStringList>

namespace {

// The families are listed once and every name is resolved once: listing the families costs more than
// building a whole line row, and every row asks for its fonts.
QString ResolveUncached(const QString& wanted) {
    const QStringList families = QFontDatabase::families();
    auto has = [&families](const QString& family) { return families.contains(family, Qt::CaseInsensitive); };
    if (!wanted.isEmpty() && has(wanted)) return wanted;
    // Stand-ins with the same metrics first, then faces known to carry Cyrillic.
    static const QStringList standIns = {"Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans", "FreeSans"};
    for (const QString& f : standIns)
        if (has(f)) return f;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QString Resolve(const QString& wanted) {
    static QHash<QString, QString> resolved; // the program adds no fonts while it runs
    const QString key = wanted.toCaseFolded();
    auto found = resolved.constFind(key);
    if (found == resolved.constEnd()) found = resolved.insert(key, ResolveUncached(wanted));
    return *found;
}

} // namespace

QString UiFontFamily() {
    static const QString family = Resolve("Arial");
    return family;
}

QFont UiFont(int points, bool bold) {
    QFont font(UiFontFamily());
    font.setPointSize(points > 0 ? points : 10);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QFont FontFromSpec(const zorvik::FontSpec& spec) {
    QFont font(spec.name.empty() ? UiFontFamily() : Resolve(QString::fromStdString(spec.name)));
    font.setStyleHint(QFont::SansSerif);
    const int points = spec.PointSize();
    font.setPointSize(points > 0 ? points : 10);
    font.setBold(spec.Bold());
    font.setItalic(spec.Italic());
    font.setUnderline(spec.Underline());
    font.setStrikeOut(spec.StrikeOut());
    return font;
}
