// What the program itself writes into the equipment on show (the incident
// window, the closing of an order, a daily entry on one of its orders, the oil
// type's programme, the completions): the columns it may write read just
// before and just after it, and what it changed taken as the row the form
// read. The record set's check stays as it is for any other change.
#include <utility>

#include "equipment/EquiposAlmacen.h"
#include "equipment/frmMa_Equipos.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"

namespace qz {

std::optional<EscrituraEnCurso> frmMa_Equipos::AntesDeEscribirPropio(const QStringList& columnas) {
    if (!EsModificacion || codigoMostrado_.isEmpty() || !RsEquipos ||
        RsEquipos->State() != ado::adStateOpen || RsEquipos->BOF() || RsEquipos->EOF_())
        return std::nullopt;
    std::optional<EscrituraEnCurso> antes(
        EscrituraEnCurso{{columnas, {}, {}, {}, {}}, RsEquipos, !cambios_.HayCambios()});
    AntesDeEscribir& lectura = antes->lectura;
    const StepResult leido = PasaPorAlto([&] {
        // What a save that failed half-way left pending is written anew by the next one.
        if (RsEquipos->EditMode() != ado::adEditNone) RsEquipos->CancelUpdate();
        for (const QString& columna : columnas) {
            lectura.tipos.push_back(RsEquipos->Column(RsEquipos->FieldIndex(columna)).Type);
            lectura.leidos.push_back(RsEquipos->Fields(columna).Value());
            lectura.cajas << Campo(columna).Text();
        }
        const auto guardados = EquiposAlmacen(gConexion()).LeeColumnasEquipo(codigoMostrado_, columnas);
        if (guardados) lectura.guardados = *guardados;
    });
    if (leido != StepResult::Done || lectura.guardados.size() != static_cast<size_t>(columnas.size()))
        return std::nullopt;
    return antes;
}

void frmMa_Equipos::TrasEscribirPropio(const std::optional<EscrituraEnCurso>& antes,
                                       const DejadoPorLaAccion& dejado) {
    // Another equipment called up meanwhile has a record set of its own.
    if (!antes || antes->registro != RsEquipos || !EsModificacion || RsEquipos->State() != ado::adStateOpen)
        return;
    std::optional<std::vector<QVariant>> despues;
    PasaPorAlto([&] {
        despues = EquiposAlmacen(gConexion()).LeeColumnasEquipo(codigoMostrado_, antes->lectura.columnas);
    });
    if (!despues) return;
    bool cuenta = false;
    const std::vector<ColumnaTomada> tomadas = ColumnasTomadas(antes->lectura, *despues, dejado);
    for (const ColumnaTomada& c : tomadas) {
        if (PasaPorAlto([&] { RsEquipos->SetStoredValue(c.columna, c.valor); }) != StepResult::Done) continue;
        if (!c.enCaja) continue;
        Campo(c.columna).SetText(gUtil().ValorATexto(c.valor));
        cuenta = cuenta || EsIgual(c.columna, "Cuenta");
    }
    if (cuenta) PasaPorAlto([this] { RotulosCuenta(); });
    // What the action stored and the boxes show is nothing unsaved.
    if (!tomadas.empty() && antes->sinCambios) cambios_.Marca();
}

void frmMa_Equipos::EscribePropio(const QStringList& columnas, const std::function<bool()>& accion,
                                  const DejadoPorLaAccion& dejado) {
    const std::optional<EscrituraEnCurso> antes = AntesDeEscribirPropio(columnas);
    if (accion()) TrasEscribirPropio(antes, dejado);
}

DejadoPorElProgramador::Lee frmMa_Equipos::LectorDelEquipo() {
    return [this](const QStringList& columnas) {
        std::optional<std::vector<QVariant>> valores;
        PasaPorAlto(
            [&] { valores = EquiposAlmacen(gConexion()).LeeColumnasEquipo(codigoMostrado_, columnas); });
        return valores;
    };
}

void frmMa_Equipos::EscribePorElProgramador(const std::function<bool()>& accion) {
    const DejadoPorElProgramador dejado(codigoMostrado_, LectorDelEquipo());
    EscribePropio(ColumnasProgramador(), accion, [&](const QString& columna, const QVariant& valor) {
        return dejado.Dejado(columna, valor);
    });
}

void frmMa_Equipos::AntesDelDiario() {
    diarioDejado_.reset();  // a save that never ended leaves its listener to this one
    diarioEnCurso_ = AntesDeEscribirPropio(ColumnasProgramador());
    diarioDejado_ = std::make_unique<DejadoPorElProgramador>(codigoMostrado_, LectorDelEquipo());
}

void frmMa_Equipos::TrasElDiario() {
    const std::optional<EscrituraEnCurso> antes = std::exchange(diarioEnCurso_, std::nullopt);
    const std::unique_ptr<DejadoPorElProgramador> dejado = std::move(diarioDejado_);
    if (!dejado) return;
    TrasEscribirPropio(
        antes, [&](const QString& columna, const QVariant& valor) { return dejado->Dejado(columna, valor); });
}

}  // namespace qz
