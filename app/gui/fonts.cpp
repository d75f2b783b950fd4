#include "app/gui/fonts.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace {

bool HasFamily(const QString& family) {
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

QString Resolve(const QString& wanted) {
    if (!wanted.isEmpty() && HasFamily(wanted)) return wanted;
    // Stand-ins with the same metrics first, then faces known to carry Cyrillic.
    static const QStringList standIns = {"Liberation Sans", "Arimo", "DejaVu Sans", "Noto Sans", "FreeSans"};
    for (const QString& f : standIns)
        if (HasFamily(f)) return f;
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

} // namespace

QString UiFontFamily() {
    // Looked up once, at the first call, which needs the application object to exist because
    // QFontDatabase does.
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
    // Qt takes only sizes above zero, so 0 or a negative size becomes 10.
    font.setPointSize(points > 0 ? points : 10);
    font.setBold(spec.Bold());
    font.setItalic(spec.Italic());
    font.setUnderline(spec.Underline());
    font.setStrikeOut(spec.StrikeOut());
    return font;
}
