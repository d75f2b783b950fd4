// The pictures compiled into the program: a set of named PNG images and its loader. The program has one,
// owned by its AppWindows; a window that shows pictures is handed it.
//
// Callers name a picture by a path such as "im\n01.png" or "im\vvod_p.png"; only the text between the first
// backslash and the first point names the picture, compared without regard to ASCII case ("ne" finds
// "nE"). The program icon is asked for as "...\main.ico".
#pragma once

#include <QByteArray>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// One entry of the picture set.
struct PictureSetEntry {
    QString name;               // as stored, e.g. "nE"
    QString type;               // always "PNG"
    QString resource;           // the Qt resource holding the bytes, e.g. ":/pictures/nE.png"
    QString resource2x;         // the same picture drawn at twice the size, e.g. ":/pictures/nE@2x.png"
    mutable QPixmap decoded;    // decoded on the first load; every later load shares it
    mutable int aheadSlot = -1; // its place in the pictures being decoded ahead, -1 when it is not among them
};

class PicturesAhead;

// The reporter of a missing picture. By default a simple message box with the text; tests and headless
// runs replace it.
using PictureNotFoundReporter = std::function<void(const QString& message)>;

// The table of named images, filled by RegisterPictures() before the windows that show them are built.
class PictureSet {
public:
    PictureSet();
    ~PictureSet();
    PictureSet(const PictureSet&) = delete;
    PictureSet& operator=(const PictureSet&) = delete;

    // Adds an entry; a name already present (in any case) is replaced. `resource2x` (may be empty) holds
    // the picture at twice the size.
    void Add(const QString& name, const QString& type, const QString& resource,
             const QString& resource2x = QString());
    // The entry of a name, compared without regard to ASCII case; nullptr when there is none.
    const PictureSetEntry* Find(const QString& name) const;
    // The decoded picture of an entry (null when its bytes are missing or not a PNG). At scale 2 it is
    // the picture drawn at twice the size, with a device pixel ratio of 2: the same size on the screen.
    QPixmap Decode(const PictureSetEntry& entry) const;
    // 1 or 2: which of the drawings Decode gives. Changing it forgets what was decoded.
    void SetScale(int scale);
    int Scale() const { return scale_; }
    // The scale for a screen's device pixel ratio: 2 above 1 (a 1.5 screen shrinks the larger drawing).
    static int ScaleForRatio(qreal devicePixelRatio);
    const std::vector<PictureSetEntry>& Entries() const { return entries_; }
    // The stored bytes of an entry (empty when the resource is missing).
    QByteArray Bytes(const PictureSetEntry& entry) const;

    // A new picture for the path (a name as PictureNameOfPath reads it); empty (null) when the name is not
    // in the set, after reporting "Not found-" + name through the not-found reporter. Registers the
    // catalogue first when the set is empty.
    QPixmap Load(const QString& path);
    // Passing an empty function restores the default reporter.
    void SetNotFoundReporter(PictureNotFoundReporter reporter) { reporter_ = std::move(reporter); }

private:
    friend class PicturesAhead;
    std::vector<PictureSetEntry> entries_;
    QHash<QString, std::size_t> index_; // ASCII-lower-case name -> entry
    PicturesAhead* ahead_ = nullptr;    // the pictures being decoded ahead, while that object lives
    int scale_ = 1;
    PictureNotFoundReporter reporter_;

    const QString& ResourceOf(const PictureSetEntry& entry) const;
};

// Decodes the pictures of `paths` (names as PictureSet::Load takes them) of `set` on a thread of its own, in
// their order, so the window being built meanwhile finds them decoded; Decode of one of them waits for its
// turn instead of decoding it again. Names not in the set are left out. Made on the GUI thread once the set
// is filled, by the code that owns the application object, and let go before it: the destructor stops the
// thread and waits for it, and a picture not taken by then is decoded by the loader when it is asked for. One
// at a time per set, which outlives it.
class PicturesAhead {
public:
    PicturesAhead(PictureSet& set, const QStringList& paths);
    ~PicturesAhead();
    PicturesAhead(const PicturesAhead&) = delete;
    PicturesAhead& operator=(const PicturesAhead&) = delete;

    // The decoded image of a slot (null when its bytes are no PNG); each slot is taken once.
    QImage Take(std::size_t slot);

private:
    struct Worker;
    PictureSet& set_;
    std::unique_ptr<Worker> worker_;
};

// Registers every picture of the catalogue (ui/common/picture_table.h) in `set`, at the scale of the
// application's screens (PictureSet::ScaleForRatio) when a QGuiApplication exists. Safe to call again.
void RegisterPictures(PictureSet& set);

// The picture name a path asks for: the text after the first "\" (the whole path when it has none), up to
// the first "." (empty when there is no point).
QString PictureNameOfPath(const QString& path);

// The path of a state picture: `suffix` ("_p" or "_s") inserted before the first point of `path`.
QString StatePicturePath(const QString& path, const QString& suffix);

// The program icon ("im\main.ico") of `set`, decoded when it is first drawn; the set outlives the windows
// that show it.
QIcon ProgramIcon(PictureSet& set);
