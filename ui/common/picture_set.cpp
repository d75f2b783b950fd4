#include "ui/common/picture_set.h"

#include "ui/common/picture_table.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImage>
#include <QMessageBox>
#include <QPainter>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// ASCII-only lower case: names are ASCII, and the comparison must not depend on the locale.
QString AsciiLower(const QString& text) {
    QString result = text;
    for (QChar& c : result)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return result;
}

// The bytes of a compiled-in resource (empty when it is missing); safe from any thread.
QByteArray ResourceBytes(const QString& resource) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

} // namespace

// The resource files are compiled into a static library; their initializers must be pulled in by name. The
// pictures of dense screens are a resource of their own, so their bytes lie apart from those read at every
// start and are never paged in on an ordinary screen.
static void InitPictureResources() {
    Q_INIT_RESOURCE(pictures);
    Q_INIT_RESOURCE(pictures_hidpi);
}

// The worker reads the pictures' resources and decodes them in order; the GUI thread takes each one when it
// first needs it, waiting only while the worker has not got there.
struct PicturesAhead::Worker {
    explicit Worker(std::vector<QString> list) : resources(std::move(list)), images(resources.size()) {
        thread = std::thread([this] { Run(); });
    }

    void Run() {
        for (std::size_t i = 0; i < resources.size() && !stop.load(); ++i) {
            QImage image;
            if (image.loadFromData(ResourceBytes(resources[i]), "PNG"))
                image.convertTo(QImage::Format_ARGB32_Premultiplied); // the form a pixmap keeps
            std::lock_guard<std::mutex> lock(mutex);
            images[i] = std::move(image);
            done = i + 1;
            decodedOne.notify_all();
        }
    }

    const std::vector<QString> resources;
    std::vector<QImage> images;
    std::size_t done = 0;
    std::atomic<bool> stop{false};
    std::mutex mutex;
    std::condition_variable decodedOne;
    std::thread thread;
};

PicturesAhead::PicturesAhead(PictureSet& set, const QStringList& paths) : set_(set) {
    if (set.ahead_) return; // another one is at work
    std::vector<QString> resources;
    for (const QString& path : paths) {
        const auto found = set.index_.constFind(AsciiLower(PictureNameOfPath(path)));
        if (found == set.index_.constEnd()) continue;
        PictureSetEntry& entry = set.entries_[*found];
        if (!entry.decoded.isNull() || entry.aheadSlot >= 0) continue;
        entry.aheadSlot = static_cast<int>(resources.size());
        resources.push_back(set.ResourceOf(entry));
    }
    if (resources.empty()) return;
    worker_ = std::make_unique<Worker>(std::move(resources));
    set.ahead_ = this;
}

PicturesAhead::~PicturesAhead() {
    if (!worker_) return;
    worker_->stop = true;
    worker_->thread.join();
    for (PictureSetEntry& entry : set_.entries_)
        entry.aheadSlot = -1;
    set_.ahead_ = nullptr;
}

QImage PicturesAhead::Take(std::size_t slot) {
    std::unique_lock<std::mutex> lock(worker_->mutex);
    worker_->decodedOne.wait(lock, [&] { return worker_->done > slot; });
    return std::move(worker_->images[slot]);
}

PictureSet::PictureSet() = default;
PictureSet::~PictureSet() = default;

void PictureSet::Add(const QString& name, const QString& type, const QString& resource,
                     const QString& resource2x) {
    const QString key = AsciiLower(name);
    if (const auto found = index_.constFind(key); found != index_.constEnd()) {
        entries_[*found] = {name, type, resource, resource2x, QPixmap()};
        return;
    }
    index_.insert(key, entries_.size());
    entries_.push_back({name, type, resource, resource2x, QPixmap()});
}

int PictureSet::ScaleForRatio(qreal devicePixelRatio) {
    return devicePixelRatio > 1.0 ? 2 : 1;
}

void PictureSet::SetScale(int scale) {
    scale = scale > 1 ? 2 : 1;
    if (scale == scale_) return;
    // Pictures being decoded ahead are of the old scale: none of them is taken any more.
    for (PictureSetEntry& entry : entries_) {
        entry.decoded = QPixmap();
        entry.aheadSlot = -1;
    }
    scale_ = scale;
}

const QString& PictureSet::ResourceOf(const PictureSetEntry& entry) const {
    return scale_ > 1 && !entry.resource2x.isEmpty() ? entry.resource2x : entry.resource;
}

const PictureSetEntry* PictureSet::Find(const QString& name) const {
    const auto found = index_.constFind(AsciiLower(name));
    return found == index_.constEnd() ? nullptr : &entries_[*found];
}

QPixmap PictureSet::Decode(const PictureSetEntry& entry) const {
    if (entry.decoded.isNull() && entry.aheadSlot >= 0 && ahead_) {
        const auto slot = static_cast<std::size_t>(entry.aheadSlot);
        entry.aheadSlot = -1;
        QImage image = ahead_->Take(slot);
        if (!image.isNull()) entry.decoded = QPixmap::fromImage(std::move(image));
    }
    if (entry.decoded.isNull()) entry.decoded.loadFromData(ResourceBytes(ResourceOf(entry)), "PNG");
    if (!entry.decoded.isNull() && &ResourceOf(entry) == &entry.resource2x)
        entry.decoded.setDevicePixelRatio(2);
    return entry.decoded;
}

QByteArray PictureSet::Bytes(const PictureSetEntry& entry) const {
    return ResourceBytes(entry.resource);
}

void RegisterPictures(PictureSet& set) {
    InitPictureResources();
    if (qGuiApp) set.SetScale(PictureSet::ScaleForRatio(qGuiApp->devicePixelRatio()));
    for (const std::string& name : zorvik::AllPictureNames()) {
        const QString qname = QString::fromStdString(name);
        const QString base = QStringLiteral(":/pictures/") + qname;
        set.Add(qname, QStringLiteral("PNG"), base + QStringLiteral(".png"),
                base + QStringLiteral("@2x.png"));
    }
}

QString PictureNameOfPath(const QString& path) {
    const qsizetype slash = path.indexOf(QLatin1Char('\\'));
    const QString rest = slash < 0 ? path : path.mid(slash + 1);
    const qsizetype point = rest.indexOf(QLatin1Char('.'));
    return point < 0 ? QString() : rest.left(point);
}

QString StatePicturePath(const QString& path, const QString& suffix) {
    const qsizetype point = path.indexOf(QLatin1Char('.'));
    if (point < 0) return path + suffix;
    return path.left(point) + suffix + path.mid(point);
}

QPixmap PictureSet::Load(const QString& path) {
    const QString name = PictureNameOfPath(path);
    if (entries_.empty()) RegisterPictures(*this);
    if (const PictureSetEntry* entry = Find(name)) {
        const QPixmap picture = Decode(*entry);
        if (!picture.isNull()) return picture;
    }
    const QString message = QStringLiteral("Not found-") + name;
    if (reporter_)
        reporter_(message);
    else
        QMessageBox::information(nullptr, QString(), message);
    return QPixmap();
}

namespace {

// The program icon is decoded when a window first draws it rather than when a window is given it: the
// windows take their icon while they are being built, and the very first picture decoded also loads
// Qt's image readers.
class ProgramIconEngine : public QIconEngine {
public:
    explicit ProgramIconEngine(PictureSet& set) : set_(set) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Icon().availableSizes(mode, state);
    }
    // Asked as soon as a window is given the icon; the picture is compiled in, so it is there.
    bool isNull() override { return loaded_ && icon_.isNull(); }
    QIconEngine* clone() const override { return new ProgramIconEngine(*this); }
    QString key() const override { return QStringLiteral("ZorvikProgramIcon"); }

private:
    QIcon& Icon() {
        if (!loaded_) {
            icon_ = QIcon(set_.Load(QStringLiteral("im\\main.ico")));
            loaded_ = true;
        }
        return icon_;
    }
    PictureSet& set_;
    QIcon icon_;
    bool loaded_ = false;
};

} // namespace

QIcon ProgramIcon(PictureSet& set) {
    return QIcon(new ProgramIconEngine(set));
}
