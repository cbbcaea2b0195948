// The task list of the equipment form's follow-up page: its columns, built
// once at the form's load, and its load under the progress window.
#include <optional>

#include "equipment/ListaTareasAlmacen.h"
#include "equipment/ListaTareasLogica.h"
#include "equipment/frmMa_Equipos.h"
#include "maintenance/EstadoTareas.h"
#include "platform/controls/ClsProgreso.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListView.h"
#include "platform/controls/RichTextBox.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/ErrorAnswer.h"
#include "startup/DisposicionColumnas.h"
#include "startup/Formatos.h"

#include <QRadioButton>

namespace qz {

namespace {

const QString kLista = QStringLiteral("LvwDiario");
const QString kEspere = QStringLiteral("Espere por Favor...");
constexpr long kBlanco = 0xFFFFFF;

// Failures the list control raises are passed over; the others go to the
// error dialog. Either way the progress window closes first.
int ReportaCarga(const VbError& e) {
    gProgreso().CerrarProgreso();
    if (e.Number == 380 || e.Number == 35600 || e.Number == 35602) return vbIgnore;
    return gUtil().ManejaError(e);
}

}  // namespace

void frmMa_Equipos::InicializaListTareas() {
    LvwDiario->ClearColumnHeaders();
    LvwDiario->setAllColumnsShowFocus(true);  // the whole row shows the selection
    const OpcionesTareas opciones{OptTareas[0]->isChecked(), OptTareas[1]->isChecked(),
                                  OptTareas[2]->isChecked()};
    const bool realizadas = EsDisenoRealizadas(opciones);
    const auto& columnas = ColumnasTareas();
    for (int c = 0; c < kColumnasTareas; ++c) {
        const QString clave = QString::fromLatin1(columnas[c].Clave);
        LvwDiario->AddColumnHeader(QString(), CaptionTareas(c, realizadas),
                                   ObtieneAnchoColumna(gConexion(), *this, kLista, clave, columnas[c].Ancho));
    }
    // One after another: each move shifts the columns between, so the order
    // of the assignments decides where a stored layout puts them.
    for (const int c : OrdenPosicionesTareas()) {
        const QString clave = QString::fromLatin1(columnas[c].Clave);
        const int indice = IndiceColumnaListView(CaptionTareas(c, realizadas), *LvwDiario->model());
        const int posicion = ObtienePosicionColumna(gConexion(), *this, kLista, clave, columnas[c].Posicion);
        // A stored position the list has no place for is not applied.
        if (posicion < 1 || posicion > kColumnasTareas) continue;
        LvwDiario->setColumnHeaderPosition(indice, posicion);
    }
}

void frmMa_Equipos::CargarListTareas(bool /*Restaurar*/) {
    const int carga = ++cargaTareas_;
    int cancelado = 0;
    ErrorAnswer pasos(ReportaCarga);
    // The progress window keeps the flag's address while it is open.
    struct Suelta {
        int& bandera;
        ~Suelta() {
            if (gProgreso().Ventana() && gProgreso().Ventana()->Bandera == &bandera)
                gProgreso().Ventana()->Bandera = nullptr;
        }
    } suelta{cancelado};
    // True when the load is to stop: the user cancelled (the window closes) or left an error.
    auto para = [&] {
        pasos.Step([&] { gProgreso().ActualizarProgreso(cancelado, QString(), kEspere); });
        // A newer load ran meanwhile and filled the list: this one adds nothing more.
        if (carga != cargaTareas_) return true;
        // The window was closed meanwhile, its connection with it: nothing more to read.
        if (cerrada_) {
            gProgreso().CerrarProgreso();
            return true;
        }
        if (cancelado != 0) {
            gProgreso().CerrarProgreso();
            return true;
        }
        return pasos.Left();
    };

    pasos.Step([&] { gProgreso().MostrarProgreso(QStringLiteral("Cargando Datos"), cancelado); });
    pasos.Step([&] { gProgreso().ActualizarProgreso(cancelado, QString(), kEspere); });
    pasos.Step([&] { LvwDiario->ClearItems(); });
    // The remark shown belonged to a row of the list just emptied.
    pasos.Step([&] { rtxtFields->clear(); });
    const OpcionesTareas o{OptTareas[0]->isChecked(), OptTareas[1]->isChecked(), OptTareas[2]->isChecked()};
    QString sql;
    pasos.Step([&] {
        sql = SentenciaListaTareas(
            gConexion(), o, Campo(QStringLiteral("TOP")).Text(), Campo(QStringLiteral("fechadesde")).Text(),
            Campo(QStringLiteral("fechahasta")).Text(), Campo(QStringLiteral("codigo")).Text());
    });
    if (para()) return;
    ado::RecordsetPtr rs;
    ListaTareasAlmacen tareas(gConexion());
    pasos.Step([&] { rs = tareas.AbreListaTareas(sql); });
    if (para()) return;
    pasos.Step([&] { LvwDiario->ClearItems(); });
    pasos.Step([&] { LvwDiario->setSmallIcons(ImageList3); });
    auto registro = [&]() -> ado::Recordset& {
        if (!rs) throw ObjectNotSetError(QStringLiteral("CargarListTareas"));
        return *rs;
    };
    // The row the steps of a record fill: the one just added, or the one
    // before when the add failed.
    ListItem* filaActual = nullptr;
    bool vacio = true;
    pasos.Step([&] { vacio = registro().BOF(); });
    if (pasos.Left()) return;
    // A mark that cannot be read ends the walk: the load goes on to its end.
    while (!vacio) {
        bool fin = true;
        pasos.Step([&] { fin = registro().EOF_(); });
        if (pasos.Left()) return;
        if (fin) break;
        if (para()) return;
        LlenaFilaTarea(registro(), !o.Realizadas, filaActual, pasos);
        if (pasos.Left()) return;
        pasos.Step([&] { registro().MoveNext(); });
        if (para()) return;
    }
    if (para()) return;
    gProgreso().CerrarProgreso();
}

namespace {

ListItem& FilaTarea(ListItem* fila) {
    if (!fila) throw ObjectNotSetError(QStringLiteral("CargarListTareas"));
    return *fila;
}

}  // namespace

void frmMa_Equipos::LlenaFilaTarea(ado::Recordset& rs, bool tarea, ListItem*& filaTarea, ErrorAnswer& pasos) {
    auto texto = [&](const char* campo) { return TextoDeCampo(rs, campo); };
    auto fila = [&]() -> ListItem& { return FilaTarea(filaTarea); };
    ListaTareasAlmacen tareas(gConexion());
    pasos.Step([&] {
        const QString prioridad = texto("Prioridad");
        filaTarea = LvwDiario->AddItem(ClaveFilaTarea(texto("TC"), texto("IdComprobante"), texto("Id")),
                                       TextoFilaTarea(prioridad), 0, IconoPrioridad(prioridad));
    });
    pasos.Step([&] { fila().setForeColor(kBlanco); });
    pasos.Step([&] { fila().setSubItems(1, texto("IdComprobante") + u' ' + texto("IdComplemento")); });
    pasos.Step([&] { rtxtFields->setTextRTF(texto(tarea ? "descripcionadicional" : "Observaciones")); });
    pasos.Step([&] { fila().setSubItems(2, texto(tarea ? "FechaEstInicio" : "FechaInicio")); });
    pasos.Step([&] { fila().setSubItems(3, texto(tarea ? "FechaEstFin" : "FechaFin")); });
    pasos.Step([&] { fila().setSubItems(6, SinRetornos(rtxtFields->Text())); });
    pasos.Step([&] { rtxtFields->setText(QString()); });
    pasos.Step([&] { rtxtFields->setTextRTF(QString()); });
    pasos.Step([&] { fila().setSubItems(4, texto("IdTarea")); });
    pasos.Step([&] { fila().setSubItems(5, SinRetornos(texto("Descripcion"))); });
    pasos.Step([&] {
        fila().setSubItems(7, TecnicosTarea(texto("Tecnico"), texto("idtecnico2"), [&](const QString& id) {
                               return tareas.NombreTecnicoTarea(id);
                           }));
    });
    pasos.Step([&] { fila().setSubItems(8, texto("Nombre")); });
    pasos.Step([&] { fila().setSubItems(9, SinRetornos(texto("Comentarios"))); });
    pasos.Step([&] { fila().setSubItems(10, texto("Id")); });
    pasos.Step([&] { fila().setSubItems(11, texto("Usuario")); });
    if (!tarea) return;
    EstadoFilaTarea(rs, filaTarea, pasos);
    pasos.Step([&] { fila().setSubItems(13, texto("nrofactura")); });
}

void frmMa_Equipos::EstadoFilaTarea(ado::Recordset& rs, ListItem* filaTarea, ErrorAnswer& pasos) {
    auto texto = [&](const char* campo) { return TextoDeCampo(rs, campo); };
    auto fila = [&]() -> ListItem& { return FilaTarea(filaTarea); };
    pasos.Step([&] {
        fila().setSubItems(
            12, ObtieneEstadoTarea(gConexion(), texto("TC"), texto("IdComprobante"), texto("IdTarea"),
                                   static_cast<float>(ValorNumerico(texto("Secuencia")))));
    });
    QString estado;
    pasos.Step([&] { estado = fila().SubItems(12).trimmed(); });
    if (estado.isEmpty()) return;
    pasos.Step([&] { fila().setSubItemBold(12, false); });
    pasos.Step([&] { fila().setSubItemForeColor(12, 0); });
    std::optional<EstadoCatalogo> catalogo;
    ListaTareasAlmacen tareas(gConexion());
    pasos.Step([&] { catalogo = tareas.LeeEstadoCatalogo(estado); });
    if (!catalogo) return;
    pasos.Step([&] { fila().setSubItems(12, TextoEstado(estado, catalogo->Descripcion)); });
    if (catalogo->Color.isEmpty()) return;
    pasos.Step([&] { fila().setSubItemBold(12, true); });
    pasos.Step(
        [&] { fila().setSubItemForeColor(12, EnteroPar<std::int32_t>(NumeroEstricto(catalogo->Color))); });
}

}  // namespace qz
