/*
 * Turns the component's name-and-pattern filter string into Qt name filters and builds a file
 * request from the members, which the dialog service answers in MostrarAbrir. EligeArchivo shows
 * the QFileDialog for such a request.
 */
#include "platform/controls/ClsDialogo.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

#include "platform/controls/QtDialogService.h"

namespace qz {

QStringList ClsDialogo::FiltrosQt(const QString& filtroArchivos) {
    const QStringList partes = filtroArchivos.split(QLatin1Char('|'));
    QStringList filtros;
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
        QStringList patrones;
        for (const QString& p : partes[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!p.trimmed().isEmpty()) patrones << p.trimmed();
        if (patrones.isEmpty()) continue;
        filtros << partes[i].trimmed() + QStringLiteral(" (") + patrones.join(QLatin1Char(' ')) +
                       QLatin1Char(')');
    }
    return filtros;
}

void ClsDialogo::MostrarAbrir() {
    // A cancel must not leave the previous dialog's choice behind.
    NombreArchivo.clear();
    SolicitudArchivo solicitud;
    solicitud.Titulo = Titulo;
    solicitud.Filtros = FiltrosQt(FiltroArchivos);
    // The 1-based index becomes 0-based; an index out of range is ignored when the dialog is
    // built.
    solicitud.FiltroInicial = IndiceFiltro - 1;
    solicitud.DebeExistir = OpcionAbrir;
    NombreArchivo = Dialogs().PideArchivo(solicitud);
    // An empty path is the only sign of a cancel.
    Cancelado = NombreArchivo.isEmpty();
}

QString ClsDialogo::EligeArchivo(const SolicitudArchivo& solicitud) {
    QFileDialog dialogo(QApplication::activeWindow(), solicitud.Titulo);
    dialogo.setObjectName(QStringLiteral("DialogoArchivo"));
    dialogo.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile also takes a name that does not exist yet.
    dialogo.setFileMode(solicitud.DebeExistir ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (!solicitud.Filtros.isEmpty()) {
        dialogo.setNameFilters(solicitud.Filtros);
        if (solicitud.FiltroInicial >= 0 && solicitud.FiltroInicial < solicitud.Filtros.size())
            dialogo.selectNameFilter(solicitud.Filtros[solicitud.FiltroInicial]);
    }
    // "*.Jpg" finds "foto.JPG" too, as on the systems the suite's files come from.
    dialogo.setFilter(dialogo.filter() & ~QDir::CaseSensitive);
    if (ShowModal(dialogo) != QDialog::Accepted) return {};
    const QStringList elegidos = dialogo.selectedFiles();
    // Only the first chosen file counts; it is returned with the platform's separators.
    return elegidos.isEmpty() ? QString() : QDir::toNativeSeparators(elegidos.first());
}

}  // namespace qz
