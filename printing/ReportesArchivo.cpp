/*
 * Finds the report file that prints a named report. NombreReporte reads up to four configured
 * entries from the report store: this station's row, then the plain row, then the payment-order
 * row for LiqOpg. It passes each entry through ArchivoReporte. That function completes or derives
 * each entry, checks that the file exists, and falls back to folder + name + ".rpt" after a
 * message.
 */
#include "printing/ReportesArchivo.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

#include "documents/ClaveComprobante.h"

#include "platform/services/ClsConexion.h"
#include "platform/services/ClsEstacion.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "printing/ImpresionAlmacen.h"

namespace qz {
namespace {

const QString kCpteCompras = QStringLiteral("CpteCompras.RPT");

// Report files are named for a case-blind file system (".rpt" and ".RPT").
bool Existe(const QString& ruta) {
    return !ArchivoEnCarpeta(ruta).isEmpty();
}

// Reads the SISTEMA column of the V_TA_CPTE row whose CODIGO is the code, and compares it with the
// purchases system.
bool EsCompras(const QString& codigo) {
    const QString sistema = gConexion().ObtieneDescripcion(
        QStringLiteral("V_TA_CPTE"), codigo, QStringLiteral("SISTEMA"), QStringLiteral("CODIGO"));
    return EsIgual(sistema, tipo::kSistemaCompras);
}

// A type code and letter such as FC-A, NCFP-A: the type's own file, "" when
// it is missing; nothing for any other name.
std::optional<QString> ArchivoDelTipo(const QString& nombre, const QString& carpeta) {
    // A name of 4 to 6 characters with '-' second from the end qualifies. "FC-A" gives carpeta +
    // "FC.RPT" and "NCFP-A" gives "NCFP.RPT".
    for (int largo = 4; largo <= 6; ++largo) {
        if (nombre.size() == largo && nombre.at(largo - 2) == QLatin1Char('-')) {
            const QString ruta = carpeta + nombre.left(largo - 2) + QStringLiteral(".RPT");
            return Existe(ruta) ? ruta : QString();
        }
    }
    return std::nullopt;
}

QString ArchivoDerivado(const QString& nombre, const QString& carpeta) {
    QString entrada;
    PasaPorAlto([&] {
        const auto delTipo = ArchivoDelTipo(nombre, carpeta);
        // A type-shaped name uses only its type file. Any other name takes the purchases file when
        // the whole name is a purchase type.
        entrada = delTipo ? *delTipo : EsCompras(nombre) ? carpeta + kCpteCompras : QString();
    });
    if (entrada.isEmpty()) {
        // Second chance: the part before the first '-' is tested as a purchase type, so a type
        // whose own file is missing can still get CpteCompras.RPT.
        PasaPorAlto([&] {
            const int guion = nombre.indexOf(QLatin1Char('-'));
            const QString tipo = guion < 0 ? nombre : nombre.left(guion);
            if (EsCompras(tipo)) entrada = carpeta + kCpteCompras;
        });
    }
    return entrada;
}

struct FilaReporte {
    bool hallada = false;
    QStringList entradas;  // Archivo .. Archivo4
};

FilaReporte FilaHallada(const std::optional<QStringList>& archivos) {
    FilaReporte fila;
    if (archivos) {
        fila.hallada = true;
        fila.entradas = *archivos;
    }
    return fila;
}

}  // namespace

QString ArchivoReporte(QString entrada, const QString& nombre, const QString& carpeta) {
    // Only a configured entry gets the folder prepended below; a derived one already carries it.
    const bool configurada = !entrada.isEmpty();
    if (entrada.isEmpty()) {
        entrada = carpeta + nombre + QStringLiteral(".rpt");
        if (!Existe(entrada)) entrada = ArchivoDerivado(nombre, carpeta);
    }
    // An entry not ending in ".RPT" is taken as a bare name, so "Ventas" becomes carpeta +
    // "Ventas.rpt". An empty derivation becomes carpeta + ".rpt", which then fails the check.
    if (!EsIgual(entrada.trimmed().right(4), QStringLiteral(".RPT"))) {
        entrada = carpeta + entrada + QStringLiteral(".rpt");
    } else if (configurada &&
               QFileInfo(QString(entrada).replace(QLatin1Char('\\'), QLatin1Char('/'))).isRelative()) {
        // A configured file named without its folder lies beside the program, as
        // the report layer reads it, not in the folder the program was started from.
        entrada = carpeta + entrada;
    }
    const QString real = ArchivoEnCarpeta(entrada);
    if (!real.isEmpty()) return real;
    MsgBox(QStringLiteral("No se encuentra el Archivo ") + entrada + QStringLiteral(" (") + nombre +
               QStringLiteral(")") + QStringLiteral(" por favor verifique la configuración de Reportes") +
               QStringLiteral("\r\n") + QStringLiteral(" Se tomara en su lugar el formulario ") + carpeta +
               nombre + QStringLiteral(".rpt"),
           vbCritical | vbOKOnly, kTituloAviso);
    // The fallback is returned even when it is missing too, so a path always comes back.
    entrada = carpeta + nombre + QStringLiteral(".rpt");
    const QString alternativo = ArchivoEnCarpeta(entrada);
    return alternativo.isEmpty() ? entrada : alternativo;
}

QString NombreReporte(const QString& nombre, const QString& llaveEstacion, QStringList* archivos,
                      const QString& carpeta) {
    QString resultado;
    FilaReporte fila;
    bool copiaHaciaAdelante = false;
    ImpresionAlmacen almacen(gConexion());
    ErrorAnswer paso([](const VbError& e) { return MensajeError(e, 18, QStringLiteral("NombreReporte$")); });
    paso.Step([&] {
        // With a blank station key the machine|user|name row is tried first. Otherwise this lookup
        // already reads the plain row.
        const QString buscado = llaveEstacion.trimmed().isEmpty()
                                    ? gEstacion().NombreMaquina() + QLatin1Char('|') +
                                          gEstacion().UsuarioWindows() + QLatin1Char('|') + nombre
                                    : nombre;
        fila = FilaHallada(almacen.ArchivosReporte(buscado));
    });
    paso.Step([&] {
        if (fila.hallada) return;
        fila = FilaHallada(almacen.ArchivosReporte(nombre));
        // Only a row found by this second lookup copies blank slots forward.
        copiaHaciaAdelante = fila.hallada;
    });
    paso.Step([&] {
        if (fila.hallada || !EsIgual(nombre, QStringLiteral("LiqOpg"))) return;
        fila = FilaHallada(almacen.ArchivosReporteOrdenPago());
    });
    // With no row at all, every slot is blank and is derived from the name.
    if (!fila.hallada) fila.entradas = QStringList(4, QString());
    paso.Step([&] { resultado = ArchivoReporte(fila.entradas.value(0), nombre, carpeta); });
    if (!archivos) return resultado;
    paso.Step([&] {
        *archivos = QStringList(4, QString());
        // Plain entries "A.rpt", "", "B.rpt", "" give A, A, B, B. A blank first slot still goes
        // through ArchivoReporte.
        for (int i = 0; i < 4; ++i) {
            const QString& entrada = fila.entradas.value(i);
            // On the plain row a blank slot repeats the slot before it.
            (*archivos)[i] = (copiaHaciaAdelante && i > 0 && entrada.isEmpty())
                                 ? archivos->at(i - 1)
                                 : ArchivoReporte(entrada, nombre, carpeta);
        }
    });
    return resultado;
}

}  // namespace qz
