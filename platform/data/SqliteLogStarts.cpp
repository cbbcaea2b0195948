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

void KeepLogStart(const QString& file, const QByteArray& salt, const QByteArray& start) {
    if (salt.size() != 8) return;
    QByteArray record(kRecord, '\0');
    record.replace(0, 4, QByteArray(kMark, 4));
    record.replace(kSalt, 8, salt);
    record.replace(kDigest, kDigestSize, FirstPageDigest(start));
    record.replace(kCheck, kCheckSize, Check(record));
    // Readable and writable by whoever may use the database.
    struct stat db {};
    const mode_t mode = ::stat(QFile::encodeName(file).constData(), &db) == 0 ? (db.st_mode & 0666) : 0600;
    const int fd = ::open(Name(file).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd < 0) return;  // a folder that cannot be written: other programs cannot tell, nothing else
    ssize_t written = 0;
    do {
        written = ::pwrite(fd, record.constData(), kRecord, static_cast<off_t>(Slot(salt)) * kRecord);
    } while (written < 0 && errno == EINTR);
    ::close(fd);
}

QByteArray LogStartDigest(const QString& file, const QByteArray& salt) {
    if (salt.size() != 8) return {};
    const int fd = ::open(Name(file).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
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
