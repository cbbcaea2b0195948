/*
 * Names the columns each of the program's own writes touches, and decides after such a write which
 * changed columns the equipment form takes as read. ColumnasTomadas compares each column's read,
 * pre-action and post-action values. A DejadoPorLaAccion filter can narrow that choice.
 * DejadoPorElProgramador supplies such a filter: through its EscuchaRegistros listener it records
 * what the scheduler's recordings stored for one equipment.
 */
#include "equipment/EscrituraPropia.h"

#include <utility>

#include "platform/data/Ado.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Textos.h"

namespace qz {

QStringList ColumnasContadoresNovedad() {
    return {QStringLiteral("HsActuales"),
            QStringLiteral("HsMantenimiento"),
            QStringLiteral("HsSemanales"),
            QStringLiteral("FhProximoMantenimiento"),
            QStringLiteral("FhUltimoMantenimiento"),
            QStringLiteral("HsMantenimientoEsp"),
            QStringLiteral("FhProximoMantenimientoEsp"),
            QStringLiteral("FhUltimoMantenimientoEsp")};
}

// Its other columns (sequence, kinds, the second and third due dates) are no box's.
QStringList ColumnasProgramador() {
    return {QStringLiteral("HsActuales"), QStringLiteral("FhUltimoMantenimiento"),
            QStringLiteral("FhProximoMantenimiento")};
}

QStringList ColumnasProgramaAceite() {
    return {QStringLiteral("IdMantenimiento")};
}

QStringList ColumnasCompletaCliente() {
    return {QStringLiteral("Cuenta")};
}

QStringList ColumnasCompletaUltimaVisita() {
    return {QStringLiteral("FhUltimoMantenimiento")};
}

bool CajaComoLeida(const AntesDeEscribir& antes, qsizetype i) {
    // Out-of-range indices give false; the box text is compared with the read value as rendered by
    // ValorATexto.
    return i >= 0 && i < antes.cajas.size() && static_cast<size_t>(i) < antes.leidos.size() &&
           antes.cajas[i] == gUtil().ValorATexto(antes.leidos[static_cast<size_t>(i)]);
}

std::vector<ColumnaTomada> ColumnasTomadas(const AntesDeEscribir& antes, const std::vector<QVariant>& despues,
                                           const DejadoPorLaAccion& dejado) {
    std::vector<ColumnaTomada> tomadas;
    for (qsizetype i = 0; i < antes.columnas.size(); ++i) {
        const auto n = static_cast<size_t>(i);
        // Stops at the first index that any vector lacks, so shorter inputs drop the later
        // columns.
        if (n >= despues.size() || n >= antes.tipos.size() || n >= antes.leidos.size() ||
            n >= antes.guardados.size())
            break;
        const int tipo = antes.tipos[n];
        const QVariant& leido = antes.leidos[n];
        // For example, read 10, stored before 10 and after 12 is taken. Stored before 11 is
        // skipped as another's change. After 10 is skipped because nothing changed.
        if (!ado::SameAsRead(tipo, antes.guardados[n], leido) || ado::SameAsRead(tipo, despues[n], leido))
            continue;
        const QString& columna = antes.columnas[i];
        if (dejado && !dejado(columna, despues[n])) continue;
        tomadas.push_back({columna, despues[n], CajaComoLeida(antes, i)});
    }
    return tomadas;
}

// escucha_ is declared last, so it is built after codigo_ and lee_ and destroyed first; its
// callback reaches into this object.
DejadoPorElProgramador::DejadoPorElProgramador(QString codigo, Lee lee)
    : codigo_(std::move(codigo)),
      lee_(std::move(lee)),
      escucha_([this](const QString& c, const QStringList& columnas) { Registrado(c, columnas); }) {}

void DejadoPorElProgramador::Registrado(const QString& codigo, const QStringList& columnas) {
    // Codes are compared in their widened stored form.
    if (!EsIgual(CodigoAlmacenado(codigo, kAnchoCodigoMaestro),
                 CodigoAlmacenado(codigo_, kAnchoCodigoMaestro)))
        return;
    const std::optional<std::vector<QVariant>> leidos = lee_(columnas);
    if (!leidos) return;
    // Keys are upper case, and a later recording of the same column overwrites the earlier value.
    for (qsizetype i = 0; i < columnas.size() && static_cast<size_t>(i) < leidos->size(); ++i)
        valores_.insert(columnas[i].toUpper(), (*leidos)[static_cast<size_t>(i)]);
}

bool DejadoPorElProgramador::Dejado(const QString& columna, const QVariant& valor) const {
    const auto it = valores_.constFind(columna.toUpper());
    // Values are compared as text; a column that no recording stored gives false.
    return it != valores_.constEnd() && gUtil().ValorATexto(*it) == gUtil().ValorATexto(valor);
}

}  // namespace qz
