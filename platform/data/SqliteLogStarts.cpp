#include "platform/data/SqliteLogStarts.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>
#include <cerrno>

namespace qz::ado {
namespace {

// A record: a mark, the run's salt, the page's digest, and a check of those
// (a record read while another program writes it is told from a whole one).
constexpr int kRecord = 64;
constexpr int kSlots = 16;
constexpr char kMark[] = "QZI1";
constexpr int kSalt = 4;
constexpr int kDigest = 12;
constexpr int kCheck = 32;
constexpr int kDigestSize = 20;
constexpr int kCheckSize = 8;

QByteArray Name(const QString& file) {
    return QFile::encodeName(file) + "-inicio";
}

// The first salt's last byte grows by one each time a program begins the
// log anew: runs one after the other fall in slots one after the other.
int Slot(const QByteArray& salt) {
    return static_cast<unsigned char>(salt.at(3)) % kSlots;
}

QByteArray Check(const QByteArray& record) {
    return QCryptographicHash::hash(record.left(kCheck), QCryptographicHash::Sha1).left(kCheckSize);
}

}  // namespace

QByteArray FirstPageDigest(const QByteArray& page) {
    return QCryptographicHash::hash(page, QCryptographicHash::Sha1);
}

namespace {

// The side file open for writing, with the database's owner and mode, as the
// engine gives the log and its index: whoever may use the database may note
// its runs. One another user left that this one may not write is made anew.
// -1 when it cannot be (a folder that cannot be written: other programs then
// cannot tell, nothing else), or when what is there is no file of its own.
int OpenToWrite(const QString& file) {
    struct stat db {};
    if (::stat(QFile::encodeName(file).constData(), &db) != 0) return -1;
    const mode_t mode = db.st_mode & 0777;
    const QByteArray name = Name(file);
    // Never a FIFO's wait, nor a link's target.
    constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(name.constData(), kFlags);
    if (fd < 0 && errno == EACCES) ::unlink(name.constData());
    if (fd < 0) fd = ::open(name.constData(), kFlags | O_CREAT | O_EXCL, mode);
    if (fd < 0) fd = ::open(name.constData(), kFlags);  // made meanwhile by another program
    if (fd < 0) return -1;
    struct stat side {};
    if (::fstat(fd, &side) != 0 || !S_ISREG(side.st_mode) || side.st_nlink != 1) {
        ::close(fd);
        return -1;
    }
    // Made under this program's umask, or by an earlier one: set as the
    // database's (the owner only by the superuser, as the engine does). Where
    // that is refused, the database's owner makes it anew.
    if ((side.st_mode & 0777) != mode) {
        const int changed = ::fchmod(fd, mode);
        static_cast<void>(changed);
    }
    if (::geteuid() == 0 && (side.st_uid != db.st_uid || side.st_gid != db.st_gid)) {
        const int changed = ::fchown(fd, db.st_uid, db.st_gid);
        static_cast<void>(changed);
    }
    return fd;
}

}  // namespace

void KeepLogStart(const QString& file, const QByteArray& salt, const QByteArray& start) {
    if (salt.size() != 8) return;
    QByteArray record(kRecord, '\0');
    record.replace(0, 4, QByteArray(kMark, 4));
    record.replace(kSalt, 8, salt);
    record.replace(kDigest, kDigestSize, FirstPageDigest(start));
    record.replace(kCheck, kCheckSize, Check(record));
    const int fd = OpenToWrite(file);
    if (fd < 0) return;
    ssize_t written = 0;
    do {
        written = ::pwrite(fd, record.constData(), kRecord, static_cast<off_t>(Slot(salt)) * kRecord);
    } while (written < 0 && errno == EINTR);
    ::close(fd);
}

QByteArray LogStartDigest(const QString& file, const QByteArray& salt) {
    if (salt.size() != 8) return {};
    const int fd = ::open(Name(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    QByteArray record(kRecord, '\0');
    ssize_t read = 0;
    do {
        read = ::pread(fd, record.data(), kRecord, static_cast<off_t>(Slot(salt)) * kRecord);
    } while (read < 0 && errno == EINTR);
    ::close(fd);
    if (read != kRecord || !record.startsWith(QByteArray(kMark, 4)) || record.mid(kSalt, 8) != salt ||
        record.mid(kCheck, kCheckSize) != Check(record))
        return {};
    return record.mid(kDigest, kDigestSize);
}

}  // namespace qz::ado
