// The equipment form's incident list (LvwNov on the follow-up page): its
// layout from the user's stored widths and places, the load of the
// equipment's incidents, the sort on a header click, and the incident window
// opened for a new incident or for the selected one.
#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QToolBar>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "equipment/EscrituraPropia.h"
#include "equipment/NovedadesEquipoAlmacen.h"
#include "equipment/NovedadesEquipoLogica.h"
#include "equipment/SeguimientoEquipo.h"
#include "equipment/frmMa_Equipos.h"
#include "incidents/FrmNovedades.h"
#include "incidents/NovedadesGrabacion.h"
#include "platform/controls/ControlVb.h"
#include "platform/controls/ImageList.h"
#include "platform/controls/ListView.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/Dialogs.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/services/Textos.h"
#include "startup/DisposicionColumnas.h"
#include "startup/Formatos.h"

namespace qz {

namespace {

// The equipment's counters the incident window gives back, by column and
// member. The first kEntregados it is handed too, and a new incident's window
// shows them as the form's boxes hold them; the complete-maintenance ones it
// shows as stored.
struct ContadorVentana {
    const char* columna;
    QVariant FrmNovedades::*miembro;
};
const ContadorVentana kContadores[] = {
    {"HsActuales", &FrmNovedades::HsActuales},
    {"HsMantenimiento", &FrmNovedades::HsMantenimiento},
    {"HsSemanales", &FrmNovedades::HsSemanales},
    {"FhProximoMantenimiento", &FrmNovedades::FhProximoMantenimiento},
    {"FhUltimoMantenimiento", &FrmNovedades::FhUltimoMantenimiento},
    {"HsMantenimientoEsp", &FrmNovedades::HsMantenimientoEsp},
    {"FhProximoMantenimientoEsp", &FrmNovedades::FhProximoMantenimientoEsp},
    {"FhUltimoMantenimientoEsp", &FrmNovedades::FhUltimoMantenimientoEsp},
};
constexpr size_t kEntregados = 5;

std::span<const ContadorVentana> Entregados() {
    return std::span(kContadores).first<kEntregados>();
}

// A dot of the priority's colour.
QIcon Punto(const QColor& color) {
    QPixmap px(16, 16);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(color.darker(150));
    p.setBrush(color);
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    return QIcon(px);
}

// The equipment's counters on the form into the window's members.
void DaContadores(const frmMa_Equipos& forma, FrmNovedades& f) {
    for (const auto& [columna, miembro] : Entregados())
        f.*miembro = forma.Campo(QString::fromLatin1(columna)).Text();
}

// Where `lectura` holds `columna` (in any case) with the value read from the
// file; nothing for a column it did not read.
std::optional<qsizetype> IndiceLeido(const AntesDeEscribir& lectura, const QString& columna) {
    const qsizetype i = lectura.columnas.indexOf(columna, Qt::CaseInsensitive);
    if (i < 0 || static_cast<size_t>(i) >= lectura.leidos.size()) return std::nullopt;
    return i;
}

// What the form read from the file of the counters it writes into the
// window's boxes: those may hold values the user typed over it.
void DaContadoresLeidos(const AntesDeEscribir& lectura, FrmNovedades& f) {
    for (const auto& contador : Entregados())
        if (const std::optional<qsizetype> i = IndiceLeido(lectura, QString::fromLatin1(contador.columna)))
            f.LeidosDelArchivo.insert(lectura.columnas[*i],
                                      gUtil().ValorATexto(lectura.leidos[static_cast<size_t>(*i)]));
}

// A counter's text as the incident window read it back, by its column.
QString TextoContador(const ContadoresNovedad& c, const QString& columna) {
    const std::pair<const char*, const QString*> textos[] = {
        {"HsActuales", &c.HsActuales},
        {"HsMantenimiento", &c.HsMantenimiento},
        {"HsSemanales", &c.HsSemanales},
        {"FhProximoMantenimiento", &c.FhProximoMantenimiento},
        {"FhUltimoMantenimiento", &c.FhUltimoMantenimiento},
        {"HsMantenimientoEsp", &c.HsMantenimientoEsp},
        {"FhProximoMantenimientoEsp", &c.FhProximoMantenimientoEsp},
        {"FhUltimoMantenimientoEsp", &c.FhUltimoMantenimientoEsp},
    };
    for (const auto& [nombre, texto] : textos)
        if (EsIgual(columna, nombre)) return *texto;
    return QString();
}

// A box the user typed over before a window that showed the stored value in
// its place keeps the typed text while that is still the value typed last: no
// save of the window took the counter from the user, and none stored another
// value there than the row held before it (a blank hour the save stores as 0
// is no other value). `dejados`: what the window's saves left, if any.
bool TipeadaUltima(const AntesDeEscribir& lectura, const std::optional<ContadoresDejados>& dejados,
                   const QString& columna) {
    const std::optional<qsizetype> i = IndiceLeido(lectura, columna);
    if (!i || *i >= lectura.cajas.size() || static_cast<size_t>(*i) >= lectura.guardados.size()) return false;
    if (CajaComoLeida(lectura, *i)) return false;
    if (!dejados) return true;
    if (dejados->delUsuario.contains(columna, Qt::CaseInsensitive)) return false;
    return MismoValorContador(columna, TextoContador(dejados->valores, columna),
                              gUtil().ValorATexto(lectura.guardados[static_cast<size_t>(*i)]));
}

}  // namespace

// The window shown modally; then the form's list loaded again and the
// counters the window gave back shown on the form, when they are those of the
// equipment on show: an incident saved for another gives back that one's, and
// then what the window's saves stored in this one is shown. A box whose
// counter the window did not start from the form's box keeps what the user
// typed over it while that is still the value typed last.
void frmMa_Equipos::MuestraNovedad(FrmNovedades& f, const std::optional<EscrituraEnCurso>& antes,
                                   bool conCajasDelFormulario) {
    Dialogs().ShowModal(f);
    CargarNov();
    // What its saves left in this equipment's counters, as it read them back
    // after its last one.
    const std::optional<ContadoresDejados> grabados = f.ContadoresGrabados(codigoMostrado_);
    // Whether `valor`, stored in `columna`, is what they stored there; any
    // value when they stored none.
    const DejadoPorLaAccion grabado = [&](const QString& columna, const QVariant& valor) {
        return !grabados || TextoContador(grabados->valores, columna) == gUtil().ValorATexto(valor);
    };
    // The counter members hold the last equipment the window named; what an
    // earlier save stored in this one is in `grabados` (a later entry may have
    // been saved for another equipment).
    const bool suyos = EsIgual(f.EquipoDeContadores(), Campo(QStringLiteral("codigo")).Text().trimmed());
    if (suyos || grabados) {
        for (size_t i = 0; i < std::size(kContadores); ++i) {
            const bool entregado = i < kEntregados;
            // One the window was not handed is given back by its saves alone.
            if (!entregado && !grabados) continue;
            const QString columna = QString::fromLatin1(kContadores[i].columna);
            const bool desdeLaCaja = entregado && conCajasDelFormulario;
            if (!desdeLaCaja && antes && TipeadaUltima(antes->lectura, grabados, columna)) continue;
            Campo(columna).SetText(suyos ? gUtil().ValorATexto(f.*kContadores[i].miembro)
                                         : TextoContador(grabados->valores, columna));
        }
    }
    // Still stored so, they are the form's own write. The window may stay
    // open long after that save: a change since is another's.
    if (!grabados) return;
    TrasEscribirPropio(antes, grabado);
}

void frmMa_Equipos::LlenaImageList3() {
    ImageList3->Add(Punto(QColor(220, 40, 40)), QStringLiteral("Alta"));
    ImageList3->Add(Punto(QColor(240, 170, 20)), QStringLiteral("Intermedia"));
    ImageList3->Add(Punto(QColor(40, 160, 60)), QStringLiteral("Baja"));
    QStyle* s = QApplication::style();
    ImageList3->Add(s->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Nuevo"));
    ImageList3->Add(s->standardIcon(QStyle::SP_FileDialogContentsView), QStringLiteral("Edit"));
}

void frmMa_Equipos::ConectaNovedades() {
    LlenaImageList3();
    // The bar's two buttons show the list's last two pictures.
    const QList<QAction*> botones = Toolbar3->actions();
    for (int i = 0; i < botones.size() && i < 2; ++i) botones[i]->setIcon(ImageList3->Picture(4 + i));
    // The first header click sorts ascending.
    LvwNov->setSortOrder(ListView::lvwDescending);
    connect(LvwNov, &ListView::ColumnClick, this, [this](int c) { LvwNov_ColumnClick(c); });
    connect(LvwNov, &ListView::DblClick, this, [this] { LvwNov_DblClick(); });
    connect(LvwNov, &ListView::KeyDown, this, [this](int& k, int s) { LvwNov_KeyDown(k, s); });
}

void frmMa_Equipos::InicializaListNov() {
    LvwNov->ClearItems();
    LvwNov->ClearColumnHeaders();
    LvwNov->AddColumnHeader(QString(), QString(), kAnchoColumnaPrioridad);
    for (const ColumnaNovedad& c : ColumnasNovedades())
        LvwNov->AddColumnHeader(QString(), QString::fromLatin1(c.encabezado),
                                ObtieneAnchoColumna(gConexion(), *this, QStringLiteral("lvwNov"),
                                                    QString::fromLatin1(c.clave), c.ancho));
    for (const QString& encabezado : OrdenPosicionesNovedades()) {
        const ColumnaNovedad& c = *ColumnaNovedadDe(encabezado);
        const int indice = IndiceColumnaListView(encabezado, *LvwNov->model());
        const int posicion = PosicionNovedad(ObtienePosicionColumna(
            gConexion(), *this, QStringLiteral("LvwNov"), QString::fromLatin1(c.clave), c.posicion));
        // A stored place that is no place of the list leaves the column where it is.
        if (posicion >= 1 && posicion <= LvwNov->ColumnHeaderCount())
            LvwNov->setColumnHeaderPosition(indice, posicion);
    }
}

void frmMa_Equipos::CargarNov() {
    ErrorAnswer trampa([](const VbError& e) { return gUtil().ManejaError(e); });
    if (!trampa.Step([&] { InicializaListNov(); })) return;
    QString sql;
    if (!trampa.Step([&] { sql = ConsultaNovedadesEquipo(gConexion(), (*TxtFields)(0).Text()); })) return;
    ado::RecordsetPtr rs;
    NovedadesEquipoAlmacen novedades(gConexion());
    if (!trampa.Step([&] { rs = novedades.AbreNovedadesEquipo(sql); })) return;
    const auto registro = [&]() -> ado::Recordset& {
        if (!rs) throw ObjectNotSetError(QStringLiteral("CargarNov"));
        return *rs;
    };
    bool hayFilas = false;
    if (!trampa.Step([&] { hayFilas = !registro().BOF(); })) return;
    if (hayFilas && trampa.Step([&] { registro().MoveFirst(); })) {
        for (;;) {
            bool fin = true;
            if (!trampa.Step([&] { fin = registro().EOF_(); }) || fin) break;
            AgregaNovedad(*rs, trampa);
            if (!trampa.Step([&] { registro().MoveNext(); })) break;
        }
    }
    if (trampa.Left()) return;
    trampa.Step([&] { novedades.CierraNovedadesEquipo(rs); });
}

void frmMa_Equipos::AgregaNovedad(ado::Recordset& rs, ErrorAnswer& trampa) {
    ListItem* fila = nullptr;
    if (!trampa.Step([&] {
            const QVariant prioridad = rs.Fields(QStringLiteral("Prioridad")).Value();
            const int icono = IconoPrioridad(prioridad);
            fila = LvwNov->AddItem(QString(), TextoFilaNovedad(prioridad), 0, icono);
        }))
        return;
    // A row that could not be added (its failure ignored) has no cells to fill.
    if (!fila) return;
    NovedadesEquipoAlmacen novedades(gConexion());
    const std::function<QString()> celdas[] = {
        [&] { return HoraNovedad(rs.Fields(QStringLiteral("FechaHora")).Value()); },
        [&] { return TextoDeCampo(rs, "Para"); },
        [&] { return novedades.DescripcionCuentaEnLista(TextoDeCampo(rs, "Cuenta")); },
        [&] { return novedades.DescripcionTareaEnLista(TextoDeCampo(rs, "IdTarea")); },
        [&] { return DetalleNovedad(rs.Fields(QStringLiteral("Detalle")).Value()); },
        [&] { return TextoDeCampo(rs, "Usuario"); },
        [&] { return TextoDeCampo(rs, "Numero"); },
        [&] {
            return EstadoNovedad(rs.Fields(QStringLiteral("CODIGOESTADO")).Value(),
                                 novedades.DescripcionEstadoEnLista(TextoDeCampo(rs, "CODIGOESTADO")));
        },
        [&] { return TextoDeCampo(rs, "Id"); },
    };
    for (int n = 1; n <= 9; ++n)
        if (!trampa.Step([&] { fila->setSubItems(n, celdas[n - 1]()); })) return;
}

void frmMa_Equipos::NuevaNov() {
    // Read before the window loads, which reads the counters itself.
    const std::optional<EscrituraEnCurso> antes = AntesDeEscribirPropio(ColumnasContadoresNovedad());
    auto f = std::make_unique<FrmNovedades>();
    f->Id = QStringLiteral("0");
    f->CodigoMant = Campo(QStringLiteral("codigo")).Text();
    // Writing a box of the window loads it, with the counters still empty.
    f->Campo("Cuenta").SetText(Campo(QStringLiteral("CUENTA")).Text());
    DaContadores(*this, *f);
    if (antes) {
        DaContadoresLeidos(antes->lectura, *f);
        // And of the customer: one typed over here and not saved is named by the window's refusal.
        PasaPorAlto([&] {
            f->LeidosDelArchivo.insert(
                QStringLiteral("Cuenta"),
                gUtil().ValorATexto(RsEquipos->Fields(QStringLiteral("Cuenta")).Value()));
        });
    }
    for (const auto& [columna, miembro] : Entregados())
        f->Campo(columna).SetText(gUtil().ValorATexto((*f).*miembro));
    MuestraNovedad(*f, antes, true);
}

void frmMa_Equipos::ModificaNov() {
    if (LvwNov->ItemCount() == 0) return;
    ListItem* elegida = LvwNov->SelectedItem();
    if (!elegida) return;
    const std::optional<EscrituraEnCurso> antes = AntesDeEscribirPropio(ColumnasContadoresNovedad());
    auto f = std::make_unique<FrmNovedades>();
    f->Id = elegida->SubItems(LvwNov->ColumnHeaderCount() - 1);
    f->CodigoMant = Campo(QStringLiteral("codigo")).Text();
    DaContadores(*this, *f);
    // Its window shows the counters as stored, not the form's boxes.
    MuestraNovedad(*f, antes, false);
}

void frmMa_Equipos::LvwNov_ColumnClick(int Columna) {
    // Sorting stays on: rows loaded later take their place in the order.
    PasaPorAlto([&] { LvwNov->setSorted(true); });
    PasaPorAlto([&] { LvwNov->setSortKey(Columna - 1); });
    // One direction for the whole list, turned over by every click.
    PasaPorAlto([&] {
        LvwNov->setSortOrder(LvwNov->SortOrder() == ListView::lvwAscending ? ListView::lvwDescending
                                                                           : ListView::lvwAscending);
    });
}

void frmMa_Equipos::LvwNov_DblClick() {
    PasaPorAlto([&] {
        if (LvwNov->SelectedItem()) seguimiento_->ModificaNov();
    });
}

void frmMa_Equipos::LvwNov_KeyDown(int& KeyCode, int) {
    PasaPorAlto([&] {
        if (KeyCode == vbKeyReturn && LvwNov->SelectedItem()) seguimiento_->ModificaNov();
    });
}

}  // namespace qz
