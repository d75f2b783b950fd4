/*
 * Keeps a table of named pictures from the compiled-in resources and decodes each one when it is
 * first asked for. LoadPicture reduces a path to a name, fills the table if it is still empty,
 * then finds and decodes the entry; an unknown name and a failed decode both end in a report and a
 * null pixmap.
 */
#include "panel/picture_set.h"

#include "panel/picture_table.h"

#include <QFile>
#include <QMessageBox>

namespace {

// ASCII-only lower case: names are ASCII, and the comparison must not depend on the locale.
QString AsciiLower(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

PictureNotFoundReporter& Reporter() {
    // One shared object, which SetPictureNotFoundReporter replaces through the returned reference;
    // while it is empty, a message box is used.
    static PictureNotFoundReporter reporter;
    return reporter;
}

void ReportNotFound(const QString& name) {
    const QString message = QStringLiteral("Not found-") + name;
    if (Reporter())
        Reporter()(message);
    else
        QMessageBox::information(nullptr, QString(), message);
}

} // namespace

// The resource file is compiled into a static library; its initializer must be pulled in by name.
static void InitPictureResources() {
    // This macro cannot be used inside a namespace, so the function stands outside the unnamed
    // one.
    Q_INIT_RESOURCE(pictures);
}

PictureSet& PictureSet::Instance() {
    static PictureSet set;
    return set;
}

void PictureSet::Add(const QString& name, const QString& type, const QString& resource) {
    const QString key = AsciiLower(name);
    if (const auto found = index_.constFind(key); found != index_.constEnd()) {
        // A name that differs only in case takes over the old slot, so positions in index_ stay
        // right and the decoded picture is dropped.
        entries_[*found] = {name, type, resource, QPixmap()};
        return;
    }
    // The size before push_back is the new entry's position: the third entry gets 2.
    index_.insert(key, entries_.size());
    entries_.push_back({name, type, resource, QPixmap()});
}

const PictureSetEntry* PictureSet::Find(const QString& name) const {
    const auto found = index_.constFind(AsciiLower(name));
    return found == index_.constEnd() ? nullptr : &entries_[*found];
}

QPixmap PictureSet::Decode(const PictureSetEntry& entry) const {
    // A failed decode leaves the pixmap null, so the next call tries again.
    if (entry.decoded.isNull()) entry.decoded.loadFromData(Bytes(entry), "PNG");
    return entry.decoded;
}

QByteArray PictureSet::Bytes(const PictureSetEntry& entry) const {
    QFile file(entry.resource);
    // Empty bytes make the decode fail, so LoadPicture reports an unreadable resource as not
    // found.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void RegisterPictures() {
    InitPictureResources();
    PictureSet& set = PictureSet::Instance();
    for (const std::string& name : zorvik::AllPictureNames()) {
        const QString qname = QString::fromStdString(name);
        set.Add(qname, QStringLiteral("PNG"), QStringLiteral(":/pictures/") + qname + QStringLiteral(".png"));
    }
}

QString PictureNameOfPath(const QString& path) {
    // Only the first backslash and the first point after it count: "im\bgr_fun.png" gives
    // "bgr_fun", and a path without a point gives an empty name.
    const qsizetype slash = path.indexOf(QLatin1Char('\\'));
    const QString rest = slash < 0 ? path : path.mid(slash + 1);
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    return point < 0 ? QString() : rest.left(point);
}

QString StatePicturePath(const QString& path, const QString& suffix) {
    // The suffix goes before the first point: "im\a.png" with "_x" becomes "im\a_x.png".
    const qsizetype point = path.indexOf(QLatin1Char('.'));
    if (point < 0) return path + suffix;
    return path.left(point) + suffix + path.mid(point);
}

QPixmap LoadPicture(const QString& path) {
    const QString name = PictureNameOfPath(path);
    PictureSet& set = PictureSet::Instance();
    if (set.Entries().empty()) RegisterPictures();
    if (const PictureSetEntry* entry = set.Find(name)) {
        const QPixmap picture = set.Decode(*entry);
        if (!picture.isNull()) return picture;
    }
    ReportNotFound(name);
    return QPixmap();
}

QIcon ProgramIcon() {
    return QIcon(LoadPicture(QStringLiteral("im\\main.ico")));
}

void SetPictureNotFoundReporter(PictureNotFoundReporter reporter) {
    Reporter() = std::move(reporter);
}
