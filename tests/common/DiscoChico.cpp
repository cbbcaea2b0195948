#include "common/DiscoChico.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace qz::test {
namespace {

// The mounts of this process made its own, once: a tmpfs mounted after it
// is seen by no other process. Only the calling thread changes namespace;
// the tests open their files from it.
QString NamespacePropio() {
    static const QString falla = [] {
        if (::unshare(CLONE_NEWNS) != 0)
            return QStringLiteral("unshare: ") + QString::fromLocal8Bit(std::strerror(errno));
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return QStringLiteral("mount --make-rprivate /: ") + QString::fromLocal8Bit(std::strerror(errno));
        return QString();
    }();
    return falla;
}

QString Relleno(const QString& carpeta) {
    return carpeta + QStringLiteral("/relleno");
}

}  // namespace

DiscoChico::DiscoChico(int megas, int nodos) {
    falla_ = NamespacePropio();
    if (!falla_.isEmpty()) return;
    // A tmpfs given 0 for either keeps no count of it.
    QString texto = QStringLiteral("size=%1m,mode=0700").arg(megas == kSinCuenta ? 0 : megas);
    if (nodos != 0) texto += QStringLiteral(",nr_inodes=%1").arg(nodos == kSinCuenta ? 0 : nodos);
    opciones_ = texto.toUtf8();
    if (::mount("tmpfs", carpeta_.Path().toLocal8Bit().constData(), "tmpfs", 0, opciones_.constData()) != 0) {
        falla_ = QStringLiteral("mount tmpfs: ") + QString::fromLocal8Bit(std::strerror(errno));
        return;
    }
    montado_ = true;
}

DiscoChico::~DiscoChico() {
    if (montado_) ::umount2(carpeta_.Path().toLocal8Bit().constData(), MNT_DETACH);
}

void DiscoChico::Llena(long libres) {
    const int fd =
        ::open(Relleno(carpeta_.Path()).toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    const std::vector<char> bloque(64 * 1024, 'x');
    // Large pieces first, then smaller ones, down to a byte: every byte taken.
    for (size_t pieza = bloque.size(); pieza > 0; pieza /= 2)
        while (::write(fd, bloque.data(), pieza) == static_cast<ssize_t>(pieza)) {
        }
    const int lleno = errno;
    EXPECT_EQ(lleno, ENOSPC) << std::strerror(lleno);
    // The disk counts whole pages: the file, cut short, frees as many as it lost.
    const off_t tamano = ::lseek(fd, 0, SEEK_END);
    EXPECT_GE(tamano, libres);
    if (libres > 0) {
        EXPECT_EQ(::ftruncate(fd, tamano - libres), 0) << std::strerror(errno);
    }
    ::close(fd);
}

void DiscoChico::Libera() {
    EXPECT_EQ(::unlink(Relleno(carpeta_.Path()).toLocal8Bit().constData()), 0) << std::strerror(errno);
}

void DiscoChico::AgotaNodos() {
    for (int n = 0;; ++n) {
        const QByteArray nombre = (carpeta_.Path() + QStringLiteral("/nodo%1").arg(n)).toLocal8Bit();
        const int fd = ::open(nombre.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            EXPECT_EQ(errno, ENOSPC) << std::strerror(errno);
            return;
        }
        ::close(fd);
    }
}

void DiscoChico::SoloLectura() {
    ASSERT_EQ(::mount("tmpfs", carpeta_.Path().toLocal8Bit().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY,
                      opciones_.constData()),
              0)
        << std::strerror(errno);
}

QString DiscoChico::SinArchivosNuevos() {
    const int fd = ::open(carpeta_.Path().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return QStringLiteral("open: ") + QString::fromLocal8Bit(std::strerror(errno));
    int marcas = 0;
    QString falla;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &marcas) != 0) {
        falla = QStringLiteral("FS_IOC_GETFLAGS: ") + QString::fromLocal8Bit(std::strerror(errno));
    } else {
        marcas |= FS_IMMUTABLE_FL;
        if (::ioctl(fd, FS_IOC_SETFLAGS, &marcas) != 0)
            falla = QStringLiteral("FS_IOC_SETFLAGS: ") + QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    return falla;
}

}  // namespace qz::test
