// The daily task entry: turning a listed entry into the one the task fields
// edit, and the form recordset's display and navigation.
#include <QCheckBox>
#include <QLabel>
#include <cstdint>

#include "platform/controls/ClsControles.h"
#include "platform/controls/RichTextBox.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/Formatos.h"
#include "worklog/DiariosAlmacen.h"
#include "worklog/EntradasDiarias.h"
#include "worklog/OrdenTrabajo.h"
#include "worklog/frmMVDiarios.h"

namespace qz {
namespace {

// The grid column each task box is filled from.
struct CeldaCampo {
    const char* dataField;
    int columna;
};
const CeldaCampo kCeldasEntrada[] = {{"IDTecnico", 4},      {"IdTarea", 0},       {"Descripcion", 1},
                                     {"TiempoEstimado", 2}, {"Observaciones", 3}, {"FhPresentacion", 5},
                                     {"FhEmision", 6},      {"NroExp", 7},        {"FhEntrega", 8}};

}  // namespace

// Nothing in the selection traps its own failures; they are reported here and
// the boxes stay as far as the selection got.
void frmMVDiarios::MSFlexGrid1_DblClick() {
    RunStep(
        [this] { SeleccionarDiario(); },
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("MSFlexGrid1_DblClick")); });
}

// The empty last row starts a new entry; a stored row is read again from the
// table, its line of the list shown as stored now, and reopened from its cells
// with its finish date and readings.
void frmMVDiarios::SeleccionarDiario() {
    FlexGrid& g = *MSFlexGrid1;
    const int r = g.Row();
    if (g.Rows() <= 1) return;
    // An entry number is a 32-bit whole number; a larger one overflows.
    e_.IdRegistro = EnteroPar<std::int32_t>(gUtil().TextoAMoneda(g.TextMatrix(r, 9)));
    if (e_.IdRegistro < 1) {
        e_.EntradaMostrada.reset();
        e_.RegistroCargado = false;
        e_.EsNuevo = true;
        for (const char* c : {"IdTarea", "Descripcion", "TiempoEstimado", "Observaciones", "Hs", "km"})
            Campo(c).SetText(QString());
        rtxtFields->setTextRTF(QString());
        HabilitaBorrar();
        cambios_.Marca();
        return;
    }
    // Until the entry is read again a save of it is refused: what it shows is not known.
    e_.EntradaMostrada = QStringList();
    // The list may be older than the entry: its row is shown again as stored
    // now, so that the boxes hold what the save compares with.
    ado::RecordsetPtr guardada = DiariosAlmacen(gConexion()).AbreEntrada(e_.IdRegistro);
    const bool existe = !guardada->EOF_();
    if (existe) ListaEntrada(r, *guardada, SeparadorHora());
    for (const CeldaCampo& c : kCeldasEntrada) {
        Campo(c.dataField).SetText(g.TextMatrix(r, c.columna));
        // The cell holds the plain text: the stored formatting is not carried over.
        if (c.columna == 3) rtxtFields->setTextRTF(g.TextMatrix(r, 3));
    }
    e_.IdTareaActual = g.TextMatrix(r, 0);
    HabilitarDatosAdicionales(e_.IdTareaActual);
    e_.RegistroCargado = true;
    e_.EsNuevo = false;
    HabilitaBorrar();
    VerRelacion();
    const ClaveOrden clave = ArmaClaveOrden(Campo("SUCURSAL").Text(), Campo("NUMERO").Text(),
                                            Campo("LETRA").Text(), Campo("IDCOMPLEMENTO").Text());
    e_.IdComprobanteOT = clave.IdComprobanteOT;
    e_.IdComplementoOT = clave.IdComplementoOT;
    if (existe) {
        const CierreEntrada cierre = CierreDe(*guardada);
        Campo("FechaRealFin").SetText(cierre.FechaFin);
        Campo("Hs").SetText(cierre.Hs);
        Campo("km").SetText(cierre.km);
        e_.EntradaMostrada = FotoEntrada(*guardada);
    } else {
        Campo("FechaRealFin").SetText(QString());  // deleted meanwhile: the readings stay
    }
    gConexion().CerrarRecordset(guardada);
    Chkfinalizada->setChecked(!Campo("FechaRealFin").Text().trimmed().isEmpty());
    // The entry as it was called up is nothing the user typed.
    cambios_.Marca();
}

// Shows the form recordset's current record and lists it and the records
// after it (as stored, without IDs). Each failing step is reported: retry
// repeats it, ignore goes on with the next.
void frmMVDiarios::AsignarDatos() {
    ErrorAnswer pasos(
        [](const VbError& e) { return gUtil().ManejaError(e, 18, QStringLiteral("AsignarDatos")); });
    auto rs = [this]() -> ado::Recordset& {
        if (!RsTablaActiva) throw ObjectNotSetError(QStringLiteral("AsignarDatos"));
        return *RsTablaActiva;
    };
    long mostrado = -1;
    pasos.Step([this] { e_.RegistroCargado = true; });
    pasos.Step([&] {
        gControles().MostrarRegistro(*TxtFields, rs());
        mostrado = rs().AbsolutePosition();
    });
    pasos.Step([&] {
        const QString t = TextoNulable(rs(), "IdComprobante");
        Campo("SUCURSAL").SetText(t.mid(0, 4));
        Campo("NUMERO").SetText(t.mid(4, 8));
        Campo("LETRA").SetText(t.mid(12, 1));
    });
    pasos.Step([this] { InicializaGrids(); });
    bool recorre = false;
    pasos.Step([&] { recorre = !rs().BOF(); });
    FlexGrid& g = *MSFlexGrid1;
    for (int i = 1; recorre && !pasos.Left(); ++i) {
        // A walk whose end cannot be read stops: it must not run forever.
        bool fin = true;
        PasaPorAlto([&] { fin = rs().EOF_(); });
        if (fin) break;
        pasos.Step([&] { g.SetRows(i + 1); });
        pasos.Step([&] { g.SetTextMatrix(i, 0, TextoNulable(rs(), "IdTarea").trimmed()); });
        pasos.Step([&] { g.SetTextMatrix(i, 1, TextoNulable(rs(), "Descripcion").trimmed()); });
        pasos.Step(
            [&] { g.SetTextMatrix(i, 2, MinutosAHora(NumeroEstricto(TextoNulable(rs(), "Minutos")))); });
        pasos.Step([&] { g.SetTextMatrix(i, 3, TextoNulable(rs(), "Observaciones")); });
        pasos.Step([&] { g.SetTextMatrix(i, 4, TextoNulable(rs(), "IdTecnico")); });
        pasos.Step([&] { g.SetTextMatrix(i, 5, TextoNulable(rs(), "FHPRESENTACION")); });
        pasos.Step([&] { g.SetTextMatrix(i, 6, TextoNulable(rs(), "FHEMISION")); });
        pasos.Step([&] { g.SetTextMatrix(i, 7, TextoNulable(rs(), "NROEXP")); });
        pasos.Step([&] { g.SetTextMatrix(i, 8, TextoNulable(rs(), "FhEntrega")); });
        pasos.Step([this] {
            for (const char* c : {"IdTarea", "Descripcion", "TiempoEstimado", "Observaciones", "FechaRealFin",
                                  "FhPresentacion", "FhEmision", "NroExp", "FhEntrega", "Hs", "km"})
                Campo(c).SetText(QString());
            rtxtFields->setTextRTF(QString());
            Chkfinalizada->setChecked(false);
        });
        pasos.Step([&] { rs().MoveNext(); });
    }
    pasos.Step([this] { Campo("IDTecnico").SetFocus(); });
    // The label names the equipment of the record shown, not of the last one walked.
    pasos.Step([&] {
        rs().SetAbsolutePosition(mostrado);
        LblMant->setText(gUtil().AjustaAncho(TextoNulable(rs(), "CodigoMant"), 25));
    });
}

void frmMVDiarios::NavegarRegistros(const QString& Accion) {
    const QString palabra = Accion.toUpper();
    PasaPorAlto([&] {
        if (!RsTablaActiva) throw ObjectNotSetError(QStringLiteral("NavegarRegistros"));
        ado::Recordset& rs = *RsTablaActiva;
        if (palabra == QLatin1String("PRIMERO"))
            rs.MoveFirst();
        else if (palabra == QLatin1String("ANTERIOR"))
            rs.MovePrevious();
        else if (palabra == QLatin1String("SIGUIENTE"))
            rs.MoveNext();
        else if (palabra == QLatin1String("ULTIMO"))
            rs.MoveLast();
    });
    AsignarDatos();
}

}  // namespace qz
