// The grid's loading: the analysis of the SQL and its columns, the row count
// and the page list, and the fill of the inner grid with one page.
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolBar>
#include <QToolButton>
#include <cstdlib>

#include "grids/QzDbGrid.h"
#include "platform/controls/CampoTexto.h"
#include "platform/services/ClsConexion.h"
#include "platform/services/ClsUtil.h"
#include "platform/controls/ControlVb.h"
#include "platform/services/ErrorAnswer.h"
#include "platform/controls/FlexGrid.h"
#include "startup/Formatos.h"

namespace qz {
namespace {

// The grid's failures go to the forms' error dialog, with the error alone.
int Reporta(const VbError& error) {
    return gUtil().ManejaError(error);
}

// Steps whose failures are passed over without a word.
template <class Fn>
void Silencioso(Fn&& paso) {
    RunStep(std::forward<Fn>(paso), GoOnSilently);
}

// A load in progress, while it lasts.
class EnCarga {
public:
    explicit EnCarga(int& contador) : contador_(contador) { ++contador_; }
    ~EnCarga() { --contador_; }
    EnCarga(const EnCarga&) = delete;
    EnCarga& operator=(const EnCarga&) = delete;

private:
    int& contador_;
};

// The hourglass while the count runs.
class RelojDeArena {
public:
    RelojDeArena() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RelojDeArena() { QApplication::restoreOverrideCursor(); }
    RelojDeArena(const RelojDeArena&) = delete;
    RelojDeArena& operator=(const RelojDeArena&) = delete;
};

ado::Recordset& Abierto(const ado::RecordsetPtr& rs) {
    if (!rs || rs->State() != ado::adStateOpen)
        throw VbError(kErrObjectClosed,
                      QStringLiteral("No se permite la operación si el objeto está cerrado."));
    return *rs;
}

void Abre(const QString& sql, ado::RecordsetPtr& rs) {
    rs.reset();
    gConexion().AbrirRecordsetSQL(sql, rs, nullptr, ado::adOpenForwardOnly, ado::adLockReadOnly, -1, 1);
}

std::vector<ColumnaConsulta> ColumnasDe(const ado::Recordset& rs) {
    std::vector<ColumnaConsulta> columnas;
    for (int i = 0; i < rs.FieldCount(); ++i) columnas.push_back({rs.Column(i).Name, rs.Column(i).Type});
    return columnas;
}

// Colours cells without moving the current cell the host knows of.
void PintaCeldas(FlexGrid& g, int fila, int desde, int hasta, long color) {
    const QSignalBlocker bloqueo(&g);
    const int fila0 = g.Row(), col0 = g.Col();
    g.SetRow(fila);
    for (int c = desde; c <= hasta; ++c) {
        g.SetCol(c);
        g.SetCellBackColor(color);
    }
    g.SetRow(fila0);
    g.SetCol(col0);
}

constexpr long kColorAscendente = 0xD2F6D9;   // RGB(217,246,210)
constexpr long kColorDescendente = 0xEED6EE;  // RGB(238,214,238)

}  // namespace

// ---- Analysis ---------------------------------------------------------------------------------

void QzDbGrid::LoadQzDBGrid() {
    if (UneOAgrupa(sql_)) {
        SetColumnas(false);
        SetOcultarOrdenar(true);
    }
    equivalencias_ = CargaEquivalencias(sql_);
    setEnabled(true);
    cmdColumnas->setVisible(columnas_);
    for (QWidget* w : std::initializer_list<QWidget*>{ImgOrdenN, ImgOrdenDesc, ImgOrdenAsc, Toolbar2})
        w->setVisible(!ocultarOrdenar_);
    sql_ += QLatin1Char(' ');
    tablaConsulta_ = TablaConsulta(sql_);
    totalRegistros_ = 0;
    paginaActual_ = 1;
    ultimaPagina_ = 0;
    filtroBusqueda_.clear();
    columnaOrden_ = 0;
    condicionFiltro_.clear();
    camposFecha_.clear();
    claves_.Invalida();
    CargarCampos();
    cancelarCarga_ = false;
    if (!cmdColumnas->isHidden()) LeerCampos();
    CargarPaginas();
}

QString QzDbGrid::EquiCampo(QString& Campo, bool& Equivalencia) {
    return qz::EquiCampo(equivalencias_, Campo, Equivalencia);
}

void QzDbGrid::CargarCampos() {
    ErrorAnswer pasos(Reporta);
    ado::RecordsetPtr rs;
    std::vector<ColumnaConsulta> columnas;
    pasos.Step([&] {
        listaCampos_.clear();
        CboFiltroCampo->clear();
        CboFiltroCampo->addItem(QStringLiteral("Todos"));
    });
    pasos.Step([&] { Abre(TextoSonda(sql_), rs); });
    pasos.Step([&] { columnas = ColumnasDe(Abierto(rs)); });
    pasos.Step([&] {
        const bool conSeleccion = !camposSel_.trimmed().isEmpty();
        const ListasCampos listas =
            conSeleccion ? ArmaListasCamposSeleccion(columnas, primaryKey_, formatDate_, listaCamposSel_)
                         : ArmaListasCampos(columnas, primaryKey_, formatDate_);
        campos_ = listas.Campos;
        listaCampos_ = listas.ListaCampos;
        if (!conSeleccion) camposFecha_ = listas.CamposFecha;
        CboFiltroCampo->addItems(listas.CamposBusqueda.mid(1));
    });
    pasos.Step([&] { gConexion().CerrarRecordset(rs); });
}

void QzDbGrid::Inicializa() {
    MSFlexGrid1->Clear();
    setEnabled(false);
    txtEdit1->SetText(QString());
    txtEdit1->SetVisible(false);
    SetOrdenSent(3);
}

// ---- Count and page list ----------------------------------------------------------------------

void QzDbGrid::CargarPaginas() {
    const EnCarga carga(ocupado_);
    ErrorAnswer pasos(Reporta);
    pasos.Step([&] {
        Pbar->setRange(0, 100);
        Pendientes();
        Progreso(30);
        CmdCancel->show();
    });
    if (pasos.Left() || cancelarCarga_) return;
    if (totalRegistros_ == 0) {
        ado::RecordsetPtr rs;
        QString texto;
        pasos.Step([&] {
            const QString lista = camposSel_.isEmpty() ? campos_ : camposSel_;
            texto = TextoConteo(sql_, filtroBusqueda_, AplicaEquivalencias(equivalencias_, lista));
        });
        pasos.Step([&] {
            const RelojDeArena reloj;
            Pendientes();
            Abre(texto, rs);
            Pendientes();
        });
        pasos.Step([&] { totalRegistros_ = Abierto(rs).RecordCount(); });
        pasos.Step([&] {
            if (Abierto(rs).BOF()) DisposicionVacia(*rs);
        });
        pasos.Step([&] { gConexion().CerrarRecordset(rs); });
        // A new count: the page keys are read again at the next page load.
        claves_.Invalida();
    }
    pasos.Step([&] {
        Progreso(70);
        ArmaListaPaginas();
    });
    pasos.Step([&] {
        Pendientes();
        Progreso(100);
        MuestraPaginaActual();
    });
    pasos.Step([&] {
        Pendientes();
        CmdCancel->hide();
    });
}

// The empty result: the column names from column 1, one blank row, and one
// blank column after the last named one.
void QzDbGrid::DisposicionVacia(const ado::Recordset& rs) {
    filtroBusqueda_.clear();
    totalRegistros_ = 0;
    FlexGrid& g = *MSFlexGrid1;
    g.SetCols(2);
    g.SetFixedCols(1);
    for (int i = 0; i < rs.FieldCount(); ++i) {
        g.SetCols(i + 3);
        g.SetTextMatrix(0, i + 1, rs.Column(i).Name);
    }
    g.SetRows(2);
    for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
    Pendientes();
}

void QzDbGrid::ArmaListaPaginas() {
    const int paginas = CuentaPaginas(totalRegistros_, pagesize_);
    {
        const QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->clear();
        cboPagSelect->addItems(TextosPaginas(paginas));
        if (cboPagSelect->count() == 0) cboPagSelect->addItem(QStringLiteral("1"));
        cboPagSelect->setCurrentIndex(-1);
        indicePagina_ = -1;
    }
    Pendientes();
    Progreso(90);
    if (paginaActual_ > paginas) paginaActual_ = paginas;
    ultimaPagina_ = paginas;
}

// ---- Page selection ---------------------------------------------------------------------------

void QzDbGrid::MuestraPaginaActual() {
    if (paginaActual_ == 0) paginaActual_ = 1;
    if (ultimaPagina_ == 0) ultimaPagina_ = 1;
    lblPaginas->setText(QStringLiteral("        Página        ") + QString::number(paginaActual_) +
                        QStringLiteral(" de ") + QString::number(ultimaPagina_));
    SeleccionaPagina(paginaActual_ - 1);
}

// Selecting another entry of the page list loads it; the entry already
// selected, or one the list does not have, changes nothing.
void QzDbGrid::SeleccionaPagina(int indice) {
    if (indice < 0 || indice >= cboPagSelect->count() || indice == cboPagSelect->currentIndex()) return;
    {
        const QSignalBlocker bloqueo(cboPagSelect);
        cboPagSelect->setCurrentIndex(indice);
    }
    indicePagina_ = indice;
    cboPagSelect_Click();
}

void QzDbGrid::cboPagSelect_Click() {
    paginaActual_ = static_cast<int>(ValorNumerico(cboPagSelect->currentText()));
    MuestraPaginaActual();
    if (!noRecargar_) CargarGrid();
}

void QzDbGrid::CargarPagina(int& Cual) {
    if (Cual < 1 || Cual > ultimaPagina_) return;
    paginaActual_ = Cual;
    lblPaginas->setText(QStringLiteral("        Página        ") + QString::number(paginaActual_) +
                        QStringLiteral(" de ") + QString::number(ultimaPagina_));
    SeleccionaPagina(paginaActual_ - 1);
    MuestraPaginaActual();
}

// ---- Page fill ----------------------------------------------------------------------------------

void QzDbGrid::CargarGrid() {
    const EnCarga carga(ocupado_);
    ErrorAnswer pasos(Reporta);
    QString sentencia, lista;
    pasos.Step([&] {
        Pbar->setRange(0, 100);
        Progreso(10);
    });
    pasos.Step([&] {
        ArmaOrden();
        Progreso(20);
    });
    pasos.Step([&] { condicionFiltro_ = ArmaCondicionFiltro(sql_, filtroBusqueda_); });
    pasos.Step([&] { Progreso(30); });
    pasos.Step([&] {
        lista = AplicaEquivalencias(equivalencias_, camposSel_.isEmpty() ? campos_ : camposSel_);
        Progreso(40);
    });
    pasos.Step([&] {
        const QString desde = SentenciaDePagina();
        sentencia = ArmaSentenciaPagina(lista, desde, condicionFiltro_,
                                        OrdenDePagina(DialectoConexion(), orderBy_, primaryKey_));
    });
    if (pasos.Left()) return;

    // From here a failure to open is passed over: the SQL itself may still show.
    ado::RecordsetPtr rs;
    std::exception_ptr fallo;
    Silencioso([&] {
        Progreso(50);
        if (SeMuestraEntera(sql_)) sentencia = sql_;
    });
    auto abre = [&](const QString& texto) {
        sentenciaPagina_ = texto;
        fallo = nullptr;
        try {
            Abre(texto, rs);
        } catch (...) {
            fallo = std::current_exception();
        }
    };
    abre(sentencia);
    Progreso(60);
    Silencioso([&] {
        // A column the table does not have (207): the SQL itself, unpaged.
        ado::ConnectionPtr c = gConexion().Conexion();
        if (c && c->errors().Count() > 0 && c->errors()[0].NativeError == 207) {
            c->errors().Clear();
            abre(sql_);
        }
    });

    // The rest is reported once and leaves an empty grid the user can go on with.
    try {
        if (!rs && fallo) std::rethrow_exception(fallo);
        ado::Recordset& r = Abierto(rs);
        if (r.BOF()) {
            filtroBusqueda_.clear();
            totalRegistros_ = 0;
            FlexGrid& g = *MSFlexGrid1;
            for (int i = 0; i < r.FieldCount() && i + 1 < g.Cols(); ++i)
                g.SetTextArray(i + 1, r.Column(i).Name);
            g.SetRows(2);
            for (int c = 0; c < g.Cols(); ++c) g.SetTextMatrix(1, c, QString());
        } else {
            MuestraPagina(r);
        }
        gConexion().CerrarRecordset(rs);
        Progreso(70);
        if (!anchoColFijo_) AjustarColumnas();
        Progreso(80);
        ActualizaControlesGrilla();
        Progreso(90);
        AsignarOrdinal();
        Progreso(100);
        cancelarCarga_ = false;
        emit PaginaCargada(paginaActual_);
        Progreso(0);
    } catch (...) {
        Reporta(AsVbError(std::current_exception()));
        VaciaGrilla();
    }
}

// The FROM part of the page statement; on the embedded engine with the keys of the page.
QString QzDbGrid::SentenciaDePagina() {
    if (primaryKey_.isEmpty()) primaryKey_ = QStringLiteral("ID");
    const Dialecto dialecto = DialectoConexion();
    DatosPagina datos;
    datos.sql = sql_;
    datos.primaryKey = primaryKey_;
    datos.pagesize = pagesize_;
    datos.paginaTexto = cboPagSelect->currentText();
    datos.condicion = condicionFiltro_;
    datos.orderBy = orderBy_;
    datos.filtro = filtroBusqueda_;
    datos.find = find_;
    if (dialecto == Dialecto::Sqlite && !SeMuestraEntera(sql_) &&
        claves_.Prepara(sql_, primaryKey_, condicionFiltro_, orderBy_)) {
        datos.conClaves = true;
        datos.claves = claves_.Literales(FilasASaltar(datos.paginaTexto, pagesize_), pagesize_);
    }
    return ArmaConsultaPaginada(dialecto, datos);
}

// The page's rows from row 1 and its columns from column 1, named in row 0.
void QzDbGrid::MuestraPagina(ado::Recordset& rs) {
    FlexGrid& g = *MSFlexGrid1;
    const int columnas = rs.FieldCount();
    g.SetRows(static_cast<int>(rs.RecordCount()) + 1);
    g.SetCols(columnas + 1);
    g.SetFixedCols(1);
    g.Clear();
    for (int c = 0; c < columnas; ++c) g.SetTextMatrix(0, c + 1, rs.Column(c).Name);
    int fila = 1;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext(), ++fila)
        for (int c = 0; c < columnas; ++c) g.SetTextMatrix(fila, c + 1, rs.Fields(c).Text());
}

void QzDbGrid::VaciaGrilla() {
    Silencioso([&] {
        MSFlexGrid1->Clear();
        MSFlexGrid1->SetRows(std::max(2, MSFlexGrid1->FixedRows() + 1));
    });
    Silencioso([&] { Progreso(0); });
}

// ---- After the fill -----------------------------------------------------------------------------

void QzDbGrid::ArmaOrden() {
    Silencioso([&] { columnaOrden_ = MSFlexGrid1->Col(); });
    Silencioso([&] {
        const bool porColumna = ordenSent_ != 0 && ordenSent_ != 3;
        const QString campo =
            porColumna
                ? qz::EquiCampo(
                      equivalencias_,
                      QLatin1Char('[') + MSFlexGrid1->TextMatrix(0, columnaOrden_) + QLatin1Char(']'), false)
                : QString();
        orderBy_ = qz::ArmaOrden(sql_, orderBy_, ordenSent_, order_, campo);
    });
    Silencioso([&] { PanelOrden->setText(QStringLiteral(" Orden: ") + orderBy_); });
}

void QzDbGrid::AjustarColumnas() {
    FlexGrid& g = *MSFlexGrid1;
    for (int c = 1; c < g.Cols(); ++c)
        Silencioso([&] {
            qsizetype letras = g.TextMatrix(0, c).size();
            for (int r = 0; r < g.Rows(); ++r) letras = std::max(letras, g.TextMatrix(r, c).size());
            const int l = static_cast<int>(letras);
            g.SetColWidth(c, AnchoTexto(l) + (l < 20 ? 500 : -600));
        });
}

void QzDbGrid::ActualizaControlesGrilla() {
    if (CboRegistros->currentText().isEmpty() && pagesize_ == 0) {
        noRecargar_ = true;
        {
            const QSignalBlocker bloqueo(CboRegistros);
            CboRegistros->setCurrentIndex(0);
        }
        CboRegistros_Click();
        noRecargar_ = false;
    } else {
        CboRegistros->setEditText(QString::number(pagesize_));
    }
    if (cboPagSelect->currentText().isEmpty())
        SeleccionaPagina(ultimaPagina_ < paginaActual_ ? ultimaPagina_ - 1 : paginaActual_ - 1);
    if (CboFiltroCampo->currentText().isEmpty()) CboFiltroCampo->setCurrentIndex(0);
    FlexGrid& g = *MSFlexGrid1;
    if (columnaOrden_ < g.Cols() && (ordenSent_ == 1 || ordenSent_ == 2))
        PintaCeldas(g, 0, columnaOrden_, columnaOrden_,
                    ordenSent_ == 1 ? kColorAscendente : kColorDescendente);
    for (int c = 0; c < g.Cols(); ++c)
        if (g.ColWidth(c) == 0) g.SetColWidth(c, AnchoTexto(2 * static_cast<int>(g.TextMatrix(0, c).size())));
}

void QzDbGrid::AsignarOrdinal() {
    FlexGrid& g = *MSFlexGrid1;
    const long long primero = static_cast<long long>(paginaActual_ - 1) * pagesize_;
    Silencioso([&] {
        for (int r = 1; r < g.Rows(); ++r) g.SetTextMatrix(r, 0, QString::number(primero + r));
        if (!pColorIntercalado) return;
        const long caraBoton = ColorAVb(g.palette().color(QPalette::Button));
        for (int r = 2; r < g.Rows(); r += 2) PintaCeldas(g, r, 1, g.Cols() - 1, caraBoton);
    });
    Silencioso([&] {
        const int digitos = static_cast<int>(QString::number(primero + g.Rows()).size());
        g.SetColWidth(0, AnchoTexto(digitos + 1));
    });
    Silencioso([&] {
        if (g.Row() == 0 && g.Rows() > 1) g.SetRow(1);
    });
    Silencioso([&] { g.SetFocus(); });
}

// ---- Helpers ------------------------------------------------------------------------------------

void QzDbGrid::Pendientes() {
    QCoreApplication::processEvents();
}

void QzDbGrid::Progreso(int valor) {
    Pbar->setValue(valor);
}

double QzDbGrid::AnchoTexto(int letras) const {
    return PixelesATwipsX(fontMetrics().horizontalAdvance(QString(std::max(0, letras), QLatin1Char('X'))),
                          *this);
}

}  // namespace qz
