#pragma once
// The equipment master window: one record per piece of equipment (a row of
// V_MA_MANTENIMIENTOS keyed by Codigo) on a tab control of nine pages, with
// its command bar and status bar. A top-level form: its load runs the start-up
// sequence, so it can be the first form of the process, and its close ends it.
#include <QStringList>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "equipment/EscrituraPropia.h"
#include "platform/controls/CampoTexto.h"
#include "platform/controls/ClsDialogo.h"
#include "platform/data/Ado.h"
#include "platform/services/CambiosSinGrabar.h"
#include "startup/IniciaSesion.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QToolBar;

namespace qz {

class ClsImagen;
class ComplementosEquipo;
struct ClaveOT;
class ErrorAnswer;
class DisenoCampos;
class FlexGrid;
class FrmNovedades;
class ImageList;
class ListItem;
class ListView;
class PictureBox;
class PrintRichText;
class QzDbGrid;
class RichTextBox;
class SSTab;
class SeguimientoEquipo;
class UtilVek;
class VistaPreviaTeclas;

// An action of the program's own under way on the equipment form: the columns
// it may write, read just before it, on the record set they were read for;
// whether the form held anything unsaved then.
struct EscrituraEnCurso {
    AntesDeEscribir lectura;
    ado::RecordsetPtr registro;
    bool sinCambios = false;
};

class frmMa_Equipos : public QWidget {
    Q_OBJECT
public:
    explicit frmMa_Equipos(QWidget* parent = nullptr);
    ~frmMa_Equipos() override;

    // Form-level controls.
    UtilVek* UtilVek1;
    SSTab* SSTab1;
    QStatusBar* sbStatusBar;
    ImageList* ImageList1;
    // The icon of a related file in ImageList1.
    static constexpr int kIconoArchivo = 5;
    ImageList* ImageList3;
    ArregloCampos* TxtFields;
    // Page 0 "Datos Generales".
    QGroupBox* FrmDatos;
    QGroupBox* Frame8;
    QLabel* LblCuenta;
    std::array<QLabel*, 4> lblDesc{};
    QCheckBox* ChkGarantia;
    QCheckBox* ChkMantSuspendido;
    QCheckBox* chkValores;
    QGroupBox* FrmFoto;
    QToolBar* Toolbar1;
    PictureBox* Picture1;
    FlexGrid* MSFlexGrid1;
    CampoTexto* TxtEdit;
    // Page 1 "Mas Datos".
    SSTab* SSTab2;
    QPushButton* CmdCalcularVisita;
    QGroupBox* frmFrecuencia;
    QGroupBox* Frame9;
    ListView* LvwArchivos;
    QToolBar* TbarDoc;
    QPushButton* CmdObtener;
    QPushButton* CmdObtenerCmdObtener;
    FlexGrid* MSFlexGrid7;
    // Page 2 "Seguimiento".
    ListView* LvwNov;
    QToolBar* Toolbar3;
    ListView* LvwDiario;
    RichTextBox* rtxtFields;
    QToolBar* TbarToolsTareas;
    QGroupBox* Frame11;
    std::array<QRadioButton*, 3> OptTareas{};
    // Page 3 "Historial OT".
    QLabel* Label19;
    FlexGrid* MSFlexGrid2;
    FlexGrid* MSFlexGrid3;
    QLabel* Label18;
    QLabel* LblTotal;
    QPushButton* cmdPeriodicidad;
    // Pages 4 "Tareas" and 5 "Insumos".
    FlexGrid* MSFlexGrid4;
    FlexGrid* MSFlexGrid5;
    // Page 6 "Reportes": Frame1 holds the five inner frames, one per part.
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    QGroupBox* Frame3;
    QGroupBox* Frame4;
    QGroupBox* Frame5;
    QGroupBox* Frame6;
    std::array<QLabel*, 6> LabelFechas{};  // Label1 to Label6: "Fecha desde:" x3, then "hasta" x3
    QCheckBox* chkFicha;
    QCheckBox* chkCrono;
    QCheckBox* chkHistorial;
    QCheckBox* chkTareas;
    QCheckBox* chkInsumos;
    QGroupBox* Frame7;
    QRadioButton* optImpresora;
    QRadioButton* optPantalla;
    // Page 7 "Planilla de Datos".
    QLabel* LblCuenta2;
    QPushButton* CmdBuscar;
    QzDbGrid* QzDbGrid1;
    // Page 8 "Configuración".
    QGroupBox* Frame12;
    QGroupBox* Frame13;
    QGroupBox* Frame14;
    QGroupBox* frmValida;
    QLabel* LblHelp;
    UtilVek* UtilVek2;
    QPlainTextEdit* TxtConsultaSQL;
    QPushButton* CmdProbar;
    QPushButton* CmdGuardarSQL;
    QLabel* LblDescGuardado;
    QLabel* LblDescError;
    QLabel* LblErrorSql;
    // ---- the user-field designer of page 8 (DisenoCampos.h), owned by the form
    DisenoCampos* Disenador = nullptr;

    // The load: the start-up sequence, then the form ready for a code. Its
    // result tells whether the program goes on.
    ResultadoSesion Form_Load();

    // Members used by the form's own handlers.
    void AbrirRecordset(const QString& TablaActiva);
    void Inicializa();
    void DetalleOn(bool Off);
    void InicializaDetalle();
    void VerRelacion();
    // Shows the row in RsEquipos; each failing step is passed over.
    void MuestraEquipo();
    void CargaEquipo();        // MuestraEquipo's steps: the record's boxes,
    void CargaListasEquipo();  // then its lists and the customer's name
    // The check of a typed code: fetches the equipment and shows it, or
    // starts a new one; either way the record part is switched on.
    void ValidaCodigo();
    // Checks the box of that index by its column; a failure sets HayError,
    // shows its message and puts the focus back on the box.
    void CampoValida(int Index, CampoTexto& Texto);
    // Every box in index order, stopping at the first that fails.
    bool Datosvalidos();
    // Adds, updates or deletes the record by the record flags. A failure the
    // user passed over or left sets HayError; one a retry got past does not.
    void GrabaEquipo();
    // The members of the follow-up pages and of the later parts of the form.
    SeguimientoEquipo& Seguimiento() const { return *seguimiento_; }
    ComplementosEquipo& Complementos() const { return *complementos_; }
    void SetSeguimiento(std::unique_ptr<SeguimientoEquipo> s);
    void SetComplementos(std::unique_ptr<ComplementosEquipo> c);

    // Event handlers.
    void Form_KeyDown(int& KeyCode, int Shift);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void SSTab1_Click(int PreviousTab);
    void UtilVek1_Click(const QString& Boton);
    // The close: exit stamp, services released, end of the process.
    void Form_Unload();

    // The field box bound to a column.
    CampoTexto& Campo(const QString& dataField) const;

    // The form's state, read only (for the tests).
    bool EsNuevoRegistro() const { return EsNuevo; }
    bool EsBajaPendiente() const { return EsBaja; }
    bool EsRegistroModificado() const { return EsModificacion; }
    int Suspendido() const { return EstadoSuspendido; }
    bool HayErrorActivo() const { return HayError; }
    void SetGrabando(bool g) { Grabando = g; }
    // The delete the command bar confirms: awaits the save.
    void MarcaBaja() {
        EsNuevo = EsModificacion = false;
        EsBaja = true;
    }
    QString Tabla() const { return NombreTabla; }
    ado::RecordsetPtr Registro() const { return RsEquipos; }
    void SetRegistro(ado::RecordsetPtr rs) { RsEquipos = std::move(rs); }
    const PrintRichText* Impresora() const { return ImpresionRtf.get(); }

    // ---- Field lookups, field-box events and command bar
    // The lookup of the box CampoActual: its value goes into the box, which is then checked.
    void ConsultarCampoEquipo();
    void TxtFields_GotFocus(int Index);
    void TxtFields_LostFocus(int Index);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void TxtFields_MouseDown(int Index, int Button, int Shift, double X, double Y);
    int CampoEnUso() const { return CampoActual; }
    bool EstaGrabando() const { return Grabando; }

private:
    void ConectaCampos();
    // The code box takes the focus with its whole text selected.
    void FocoEnCodigo();
    // The value the box's lookup gives; false when the lookup was left without a
    // choice (Escape, closed): the box then keeps its value, and nothing is checked.
    bool ValorConsultado(const CampoTexto& campo, QString& valor);
    void ComandoBorrar();
    void ComandoGrabar();
    // ---- end of field lookups, field-box events and command bar

public:
    // ---- Data sheet, stored query, photo, related files and follow-up bars
    // Page 7: loads the grid when it is empty or a customer is typed.
    void CargaTabCuentas();
    // Opens the equipment of the grid's current row on page 0.
    void EDITAR();
    // Page 8: the stored query in the editor.
    void CargaConfiguracion();
    void CmdBuscar_Click();
    void CmdGuardarSQL_Click();
    void CmdProbar_Click();
    // Shows the picture file in Picture1, its path as tool tip.
    void AsignarFoto(const QString& Imagen);
    // The photo and related-files bars, by the button's position (from 1).
    void Toolbar1_ButtonClick(int Index);
    void TbarDoc_ButtonClick(int Index);
    // The follow-up bars, by the button's key.
    void TbarToolsTareas_ButtonClick(const QString& Key);
    void Toolbar3_ButtonClick(const QString& Key);
    // The 1-based position of LvwDiario's first column with that header
    // (trimmed, any case); 0 when none.
    int IndiceColumnaLvwDiario(const QString& Encabezado) const;
    void LvwDiario_ColumnClick(int Columna);
    void LvwDiario_ItemClick(ListItem* Item);
    // ---- the task list (frmMa_EquiposListaTareas.cpp)
    // The list's fourteen columns in the layout the option buttons choose now,
    // with the user's stored widths and positions. Run once, at the load.
    void InicializaListTareas();
    // Empties the list and fills it for the equipment in the code box under
    // the progress window, which can stop it. `Restaurar` is not used.
    void CargarListTareas(bool Restaurar = false);
    // The dialog object (open-file and printer dialogs), made on first use.
    ClsDialogo& Dialogo();
    // "REPORTE" on the printer: the maintenance sheet of the equipment on show,
    // with the reports page's choices, on the printer chosen in the dialog.
    void ImprimeFichaMantenimiento();
    // ---- end of data sheet, photo, files and follow-up bars
    // ---- user-defined values grid (frmMa_EquiposValores.cpp) and maintenance plan (frmMa_EquiposPlan.cpp)
public:
    // Fills the values grid from the record set's current row.
    void AsignarPersonalizados(FlexGrid& Grilla, ado::Recordset* Lrcs);
    // The values grid's in-cell editor: opening, the box's settings for the
    // current row, the box's navigation keys and the grid's own keys.
    void MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii);
    void TextPropiedades(CampoTexto& Texto, int Columna);
    void EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift);
    void MsflexKey(FlexGrid& MsFlexGrid, int& KeyCode);
    // An open value box written back into its cell, so that a save takes it.
    void CierraEditorValores();
    // "Calcular": the next visit dates from the running hours.
    void CmdCalcularVisita_Click();
    // "Completa Cliente": the account of every equipment without one, from its documents.
    void CmdObtener_Click();

private:
    class AnfitrionValores;
    void ConectaValores();
    void ConectaPlan();
    // The last visit of every equipment from its documents; no command runs it.
    void CompletaUltimaVisita();
    // The edit box in use by the values grid (always TxtEdit).
    CampoTexto* EditorActual = nullptr;
    std::shared_ptr<AnfitrionValores> anfitrionValores_;
    // ---- end of the values grid and maintenance plan

public:
    // ---- work-order history pages 3 to 5 (frmMa_EquiposHistorialOT.cpp)
    // A count of minutes as "hh:mm", its two parts into Horas and lMinutos
    // (HistorialOTLogica.h); the task grid and the printed sheet use it.
    QString ObtieneHora2(const QVariant& Minutos, std::int32_t* Horas = nullptr,
                         std::int32_t* lMinutos = nullptr) const;
    // Both order grids again (after an action on a pending order).
    void Recargar();
    // The four grids cleared: headings, one empty row, widths from each grid's width now.
    void InicializaGridsOT();
    // The width, in twips, a date column of the grid needs for a date and its time.
    static double AnchoFechaOT(const FlexGrid& grilla);
    // The grids of the equipment in the code box. The pending load reports its
    // own failures; the other three leave them to their caller.
    void CargaOTPendientes();
    void CargaOTFinalizadas();
    void CargaTareasOT();
    void CargaInsumosOT();
    void MSFlexGrid2_RowColChange();
    void MSFlexGrid2_Scroll();
    void MSFlexGrid2_KeyDown(int& KeyCode, int Shift);
    // Sets the reload flag and starts the schedule program on the current order.
    void cmdPeriodicidad_Click();
    // A reload asked for by the Periodicidad button, done at the next cell change.
    bool RecargaOTPendiente() const { return lRecargarOT; }
    // ---- the popup actions on an order (frmMa_EquiposMenusOT.cpp)
    void MSFlexGrid2_MouseDown(int Button, int Shift, double X, double Y);
    void MSFlexGrid3_MouseDown(int Button, int Shift, double X, double Y);
    // What starts the suite's other programs (command, extra parameter, task
    // id); MenuExes when none is set.
    std::function<void(const QString&, const QString&, std::int32_t&)> Lanzador;

private:
    using PasoOT = std::function<bool(const std::function<void()>&)>;
    void ConectaHistorialOT();
    // The pages not in front take the size of the one in front, so that their
    // grids' widths are the ones they will show with.
    void DimensionaPaginasOT();
    // Rows 1, then a row per record; `fila` writes the columns of the new last
    // row. Each statement goes through `paso` (the caller's trap).
    void LlenaGrillaOT(FlexGrid& grilla, ado::Recordset& rs, const PasoOT& paso,
                       const std::function<void(int fila, const PasoOT& paso)>& escribe);
    void EscribePendiente(ado::Recordset& rs, int fila, const PasoOT& paso);
    bool lRecargarOT = false;
    // The task-list load under way: the program stays live while it runs, and
    // a load asked for meanwhile (the refresh button, an option) replaces it.
    int cargaTareas_ = 0;
    void ConectaMenusOT();
    void LanzaPrograma(const QString& comando, const QString& extra);
    QString PideAccionOT(ErrorAnswer& trampa);
    void FinalizaOrden(ErrorAnswer& trampa, const QString& orden);
    // The closing and the order's end stamp; true when the grids are to load again.
    bool CierraOrden(ErrorAnswer& trampa, const QString& orden);
    void AbreTareasDiarias(ErrorAnswer& trampa, const ClaveOT& clave);
    // ---- end of the work-order history pages

public:
    // ---- task-list printing and remarks (frmMa_EquiposTareasImpresion.cpp)
    // The work order of the selected task-list row, limited to its task.
    void Imprimir();
    // Every row of the task list with its remarks, printed as rich text.
    void ImprimirTarea();
    // The remarks of the task or work entry Id in rtxtFields (from the table
    // the option selected now names); with Agregar after what the box holds.
    void MuestraObservacionesTarea(const QString& Id, bool Agregar);
    // What the printing above calls; tests replace them to see the calls.
    struct EnlacesImpresionTareas {
        std::function<void(QString& tc, QString& sucursal, QString& numero, QString& letra,
                           QString& complemento, std::int16_t& lineas, QString& sucursalHasta,
                           QString& numeroHasta, QString& letraHasta, QString& complementoHasta,
                           QString& listaId, QString& listaIdComprobante, QString& tarea)>
            GeneraAuxiliar;
        std::function<void(const QString& tc, const QString& idComprobante, const QString& complemento,
                           const QString& modelo, QStringList& campos, QString& seleccion,
                           QStringList& formulas, std::int16_t& destino, bool& sinFiltro, QString& fecha,
                           QString& formulario, bool& contable, bool& unaCopia)>
            ImprimeComprobante;
        std::function<void(PrintRichText& impresora, RichTextBox& texto)> ImprimeTexto;
    };
    EnlacesImpresionTareas EnlacesTareas;
    // ---- the reports page (frmMa_EquiposReportes.cpp)
    void chkHistorial_Click();
    void chkTareas_Click();
    void chkInsumos_Click();
    void optImpresora_Click();
    void optPantalla_Click();
    // Opens (true) or closes the inner frames; closing ticks every part first.
    void HabilitaOpcionesReporte(bool Habilitar);
    // "REPORTE" on screen: the equipment history report of the code on show.
    void ReporteHistorialEquipo();

private:
    void ConectaImpresionTareas();
    void ConectaReportes();
    // A range part's check box: its two date boxes enabled, or emptied and disabled.
    void RangoFechas_Click(const QCheckBox& casilla, const char* desde, const char* hasta);
    // What the remarks' add mode appends for the row Id: CR LF and the remark's plain text.
    QString ObservacionesAgregadas(const QString& Id) const;
    // A row's cell under the column with that caption; "" when no column has it.
    QString CeldaLvwDiario(const ListItem& fila, const QString& Encabezado) const;
    // ---- end of task-list printing and the reports page

public:
    // ---- the incident list of the follow-up page (frmMa_EquiposNovedades.cpp)
    // Lays the columns out again and loads the incidents of the code box's
    // equipment; every failure goes to ManejaError (4 repeats the statement).
    void CargarNov();
    // Empties LvwNov and builds its columns from the user's stored layout.
    void InicializaListNov();
    // A new incident, or the selected one, in an incident window of its own;
    // once it closes the list loads again and the five counters come back.
    void NuevaNov();
    void ModificaNov();
    void LvwNov_ColumnClick(int Columna);
    void LvwNov_DblClick();
    void LvwNov_KeyDown(int& KeyCode, int Shift);

private:
    void ConectaNovedades();
    // The window shown modally, the list loaded again, the counters given back;
    // what its saves stored in the equipment on show is the form's own write.
    // Without `conCajasDelFormulario` (the window showed the stored counters),
    // a box the user typed over keeps its text unless the window stored another value.
    void MuestraNovedad(FrmNovedades& f, const std::optional<EscrituraEnCurso>& antes,
                        bool conCajasDelFormulario);
    // ImageList3: priorities 1 to 3, then the incident bar's two pictures.
    void LlenaImageList3();
    // Adds the row of the recordset's current incident; each statement goes through `trampa`.
    void AgregaNovedad(ado::Recordset& rs, ErrorAnswer& trampa);
    // ---- end of the incident list

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CreaControles();
    void CreaPaginaDatos(QWidget& pagina);
    void CreaPaginaMasDatos(QWidget& pagina);
    void CreaPaginaSeguimiento(QWidget& pagina);
    void CreaPaginasHistorial(QWidget& historial, QWidget& tareas, QWidget& insumos);
    void CreaPaginaReportes(QWidget& pagina);
    void CreaPaginaPlanilla(QWidget& pagina);
    void CreaPaginaConfiguracion(QWidget& pagina);
    // A field box of TxtFields with its column, lookup and maximum length.
    CampoTexto& NuevoCampo(int indice, QWidget& padre);
    void Conecta();
    void MuestraRelaciones();
    void MuestraArchivos();
    // The related files as the save stores them.
    QString ArchivosRelacionados() const;
    // The checks of CampoValida by column; each returns the failure's message.
    QString ValidaPrograma(const QString& valor);
    QString ValidaAceite(const QString& valor);
    void OfreceProgramaAceite(const QString& valor);
    // True once per box and value: a question already answered is not put again
    // for the value it was answered for (until another equipment is shown).
    bool AvisoNuevo(const QString& dataField, const QString& valor);
    QString ValidaMatriculaSerie(const CampoTexto& campo, const QString& valor);
    // A date box (lookup "FECHA") holding a text that is no date, or a day the
    // database cannot store.
    QString ValidaFecha(const CampoTexto& campo, const QString& valor) const;
    // The values grid before a save: a value that does not fit its column's type.
    bool ValidaPersonalizados();
    // A text longer than its column, in a box, the related files or the values
    // grid, refused by name.
    bool ValidaLargos();
    // The declared size of a text column of the row; 0 for any other column.
    long AnchoColumnaEquipo(const QString& columna) const;
    // A field box's caption, without its closing colon, to name it in a message.
    static QString RotuloCampo(int indice);
    // The save's steps after the field boxes.
    void GrabaComplementos(ado::Recordset& rs, QString& columna,
                           const std::function<bool(std::function<void()>)>& paso);

    VistaPreviaTeclas* vistaPrevia_ = nullptr;
    std::unique_ptr<SeguimientoEquipo> seguimiento_;
    std::unique_ptr<ComplementosEquipo> complementos_;
    bool cerrada_ = false;
    // Equipments being shown (MuestraEquipo, nested when a code is called up
    // during a load): the form, closed meanwhile, goes when the last ends.
    int cargasEnCurso_ = 0;
    // The record's boxes, check boxes, photo, files and user-defined values,
    // as texts: a close compares them with the equipment last shown or cleared.
    QStringList Instantanea() const;
    CambiosSinGrabar cambios_{[this] { return Instantanea(); }};

    ado::RecordsetPtr RsEquipos;
    QString NombreTabla;
    bool EsNuevo = false;
    bool EsBaja = false;
    bool EsModificacion = false;
    bool Grabando = false;
    bool HayError = false;
    int EstadoSuspendido = 0;
    int CampoActual = 0;
    QString avisoHecho_;  // the box and value of the last question or warning of a field check
    // The stored code of the equipment last shown or marked new: a save under another
    // stored code (retyped without Enter) asks before replacing that equipment.
    QString codigoMostrado_;
    bool ConfirmaReemplazo(const QString& codigo);
    // The code check of a save of the equipment on show: its record set stays as loaded.
    void ConservaEquipoMostrado();
    // ---- the program's own writes into the equipment on show (frmMa_EquiposEscrituraPropia.cpp)
    // Before an action of the program's own that may write `columnas` of the
    // equipment on show; nothing when no stored equipment is on show or the
    // read fails (the form then takes nothing of what the action writes).
    std::optional<EscrituraEnCurso> AntesDeEscribirPropio(const QStringList& columnas);
    // After it, the columns read again: what the action changed becomes the
    // record set's row as read (ColumnasTomadas), shown in the boxes the user
    // had not typed over, so that the next save stores the user's change with it.
    void TrasEscribirPropio(const std::optional<EscrituraEnCurso>& antes,
                            const DejadoPorLaAccion& dejado = {});
    // Both around an action run at once; `accion` says whether it stored
    // anything (when not, whatever changed meanwhile is another's), `dejado`
    // which values it left.
    void EscribePropio(const QStringList& columnas, const std::function<bool()>& accion,
                       const DejadoPorLaAccion& dejado = {});
    // Around an action whose writes into the equipment are the scheduler's:
    // only what its recordings left in this equipment is taken.
    void EscribePorElProgramador(const std::function<bool()>& accion);
    DejadoPorElProgramador::Lee LectorDelEquipo();
    // The daily entry window opened from the history page: around each of its saves.
    void AntesDelDiario();
    void TrasElDiario();
    std::optional<EscrituraEnCurso> diarioEnCurso_;
    std::unique_ptr<DejadoPorElProgramador> diarioDejado_;
    // The customer's name beside the customer box and the data sheet's filter.
    void RotulosCuenta();
    std::unique_ptr<PrintRichText> ImpresionRtf;
    std::unique_ptr<ClsImagen> ConvImagen;
    // The designer's new-field flag.
    bool CampoNuevo = false;

    // ---- Data sheet, photo, files and follow-up bars: their buttons and events.
    void ConectaPerifericos();
    std::unique_ptr<ClsDialogo> dialogo_;
    // A record of the task list into a new row (`filaTarea`), its steps under `pasos`.
    void LlenaFilaTarea(ado::Recordset& rs, bool tarea, ListItem*& filaTarea, ErrorAnswer& pasos);
    void EstadoFilaTarea(ado::Recordset& rs, ListItem* filaTarea, ErrorAnswer& pasos);
};

}  // namespace qz
