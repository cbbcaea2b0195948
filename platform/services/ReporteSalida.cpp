#include "platform/services/ReporteSalida.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/data/VbError.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/Dialogs.h"

namespace qz {
namespace {

// Without a screen: the file, and a message that names it.
class SalidaArchivo : public SalidaReporte {
public:
    void Pantalla(const TrabajoReporte& t) override { Guarda(t); }
    void Impresora(const TrabajoReporte& t, const QString&) override { Guarda(t); }
    void Correo(const TrabajoReporte& t, const QString& pdf) override { EnviaPorCorreo(pdf, t.Titulo); }

private:
    static void Guarda(const TrabajoReporte& t) {
        const QString pdf = ArchivoPdf(gEstacion().CarpetaTemporal(), t.Titulo);
        EscribePdf(t, pdf);
        Avisa(pdf);
    }
    static void Avisa(const QString& pdf) {
        MsgBox(QStringLiteral("El reporte quedó en el archivo ") + QDir::toNativeSeparators(pdf),
               vbInformation | vbOKOnly, kTituloAviso);
    }
};

std::unique_ptr<SalidaReporte>& Actual() {
    static std::unique_ptr<SalidaReporte> salida = std::make_unique<SalidaArchivo>();
    return salida;
}

// Qt's PDF writer takes two 10 MB buffers for every page it closes and frees
// them again. glibc gave that memory back to the system after each page and
// took it again for the next, which cost more per page the longer the
// document: a 4,000-piece history took twice the time of two 2,000-piece
// ones. While a document is written the freed memory stays in the process;
// it goes back once, at the end. The thresholds are those glibc's own
// adjustment reaches for such buffers (32 MB for mmap, twice that to trim),
// and stay so after the first document.
class MemoriaDelPdf {
public:
    MemoriaDelPdf() {
#if defined(__GLIBC__)
        mallopt(M_MMAP_THRESHOLD, kMmap);
        mallopt(M_TRIM_THRESHOLD, kRetenida);
#endif
    }
    ~MemoriaDelPdf() {
#if defined(__GLIBC__)
        mallopt(M_TRIM_THRESHOLD, 2 * kMmap);
        malloc_trim(0);
#endif
    }
    MemoriaDelPdf(const MemoriaDelPdf&) = delete;
    MemoriaDelPdf& operator=(const MemoriaDelPdf&) = delete;

private:
    static constexpr int kMmap = 32 * 1024 * 1024;
    static constexpr int kRetenida = 1024 * 1024 * 1024;
};

}  // namespace

std::unique_ptr<SalidaReporte> SetSalidaReporte(std::unique_ptr<SalidaReporte> salida) {
    if (!salida) salida = std::make_unique<SalidaArchivo>();
    Actual().swap(salida);
    return salida;
}

SalidaReporte& SalidaReportes() {
    return *Actual();
}

int EscribePdf(const TrabajoReporte& trabajo, const QString& ruta) {
    const MemoriaDelPdf memoria;
    QPdfWriter pdf(ruta);
    pdf.setTitle(trabajo.Titulo);
    pdf.setResolution(300);
    if (trabajo.Pagina.isValid()) pdf.setPageLayout(trabajo.Pagina);
    const int paginas = trabajo.Pinta(pdf);
    if (!QFileInfo(ruta).isFile())
        throw VbError(kErrFileNotFound, QStringLiteral("No se pudo escribir el archivo ") + ruta,
                      QStringLiteral("ClsReporte"));
    return paginas;
}

QString ArchivoPdf(const QString& carpeta, const QString& titulo) {
    static const QRegularExpression prohibidos(QStringLiteral("[^A-Za-z0-9_\\-]+"));
    QString base = titulo;
    base.replace(prohibidos, QStringLiteral("_"));
    if (base.isEmpty()) base = QStringLiteral("Reporte");
    const QDir dir(carpeta);
    QString ruta = dir.filePath(base + QStringLiteral(".pdf"));
    for (int n = 2; QFileInfo::exists(ruta); ++n)
        ruta = dir.filePath(base + QLatin1Char('_') + QString::number(n) + QStringLiteral(".pdf"));
    return ruta;
}

void EnviaPorCorreo(const QString& pdf, const QString& asunto) {
    const QStringList argumentos{QStringLiteral("--subject"), asunto, QStringLiteral("--attach"), pdf};
    if (QProcess::startDetached(QStringLiteral("xdg-email"), argumentos)) return;
    MsgBox(QStringLiteral("No se pudo abrir el programa de correo. Adjunte el archivo ") +
               QDir::toNativeSeparators(pdf),
           vbInformation | vbOKOnly, kTituloAviso);
}

}  // namespace qz
