#pragma once
// "Novedades": one incident of an equipment and a customer account. A caller
// makes a new instance, sets the members (setting them loads nothing), may
// write boxes (the first access to a control loads the window, so Load sees
// the members set so far), shows it modally through the dialog service and,
// once it has closed, reads the counters back.
#include <QDialog>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "incidents/NovedadesGrabacion.h"
#include "platform/services/CambiosSinGrabar.h"

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QWidget;

namespace qz {

class ArregloCampos;
class CampoTexto;
class VbError;
struct NovedadLeida;
class FlexGrid;
class Toolbar;
class VistaPreviaTeclas;

// The window's controls (FrmNovedades::Controles() loads the window first).
struct ControlesNovedades {
    ArregloCampos* TxtFields = nullptr;
    Toolbar* TBar = nullptr;  // "Consultar", "Guardar", "Salir"
    QRadioButton* optPri1 = nullptr;
    QRadioButton* optPri2 = nullptr;
    QRadioButton* optPri3 = nullptr;
    QRadioButton* optPri4 = nullptr;  // "Finalizado", hidden
    QLabel* LblCuenta = nullptr;
    QLabel* lblTarea = nullptr;
    QLabel* lblEstado = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;  // the status list
    QComboBox* cboUsuarios = nullptr;
    QPushButton* CmdCalcularVisita = nullptr;
    Toolbar* TbarAdj = nullptr;    // "Adjuntar", "VerAdjunto"
    Toolbar* TbarTimer = nullptr;  // "Play", "Stop", "Pausa"
    QTimer* Timer1 = nullptr;
    QLabel* lblTimer = nullptr;
    QLabel* lblInicio = nullptr;
    QLabel* lblFin = nullptr;
    QWidget* BloqueMantenimiento = nullptr;  // the equipment's counters under the detail
};

class FrmNovedades : public QDialog {
    Q_OBJECT
public:
    explicit FrmNovedades(QWidget* parent = nullptr);
    ~FrmNovedades() override;

    // The light yellow of the reminder band and of the assignee box (&HBBGGRR).
    static constexpr long kAmarilloClaro = 0xC0FFFF;

    // ---- public members, in declaration order
    QString Id = QStringLiteral("0");  // "0": a new entry
    QString CodigoMant;                // the equipment
    QString Cuenta;                    // kept for the caller; the window neither reads nor writes it
    QVariant FhUltimoMantenimiento;
    QVariant HsActuales;
    QVariant HsMantenimiento;
    QVariant HsSemanales;
    QVariant FhProximoMantenimiento;
    QVariant FhProximoMantenimientoEsp;
    QVariant FhUltimoMantenimientoEsp;
    QVariant HsMantenimientoEsp;
    bool ObligatorioMantenimiento = false;

    // The equipment whose counters the counter members hold: the one named
    // when the window loaded, then the one each save stored them for.
    const QString& EquipoDeContadores() const { return equipoContadores_; }
    // What the opener read from the file of the boxes it writes into (the
    // counters, the account), by their DataField: its boxes may show values
    // the user typed over those on its form. A save compares the stored
    // counters with these; a counter not here, with its box as the window
    // first showed it. An account not this one is named by the equipment's
    // check as a change not saved on the opener's form.
    QHash<QString, QString> LeidosDelArchivo;
    // What this window's saves left in an equipment's counters: as stored
    // right after the last save that wrote them, read back then, and which of
    // them a save took from the user. None when no save of the window wrote
    // them (or the read failed).
    std::optional<ContadoresDejados> ContadoresGrabados(const QString& codigo) const;

    // The business unit's next incident number.
    QString UltimoEvento();

    // The controls and the box bound to a column: both load the window first.
    ControlesNovedades& Controles();
    CampoTexto& Campo(const char* dataField);
    bool Cargado() const { return cargado_; }

    // ---- procedures and handlers
    void Form_Load();
    void InicializaNovedad();
    void CargaUsuarios();
    void CargaEstados();
    void MSFlexGrid1_Click();
    void Form_KeyDown(int& KeyCode, int Shift);
    void TBar_ButtonClick(const QString& Key);
    void TxtFields_GotFocus(int Index);
    void TxtFields_KeyDown(int Index, int& KeyCode, int Shift);
    void TxtFields_KeyPress(int Index, int& KeyAscii);
    void ValidaCampoNovedad(CampoTexto& Campo);
    void ConsultarCampoNovedad();
    // F2 and "Guardar".
    void GrabarNovedad();
    // The stopwatch: "Play", "Stop", "Pausa" (any case), and one tick.
    void TbarTimer_ButtonClick(const QString& Key);
    void Timer1_Timer();
    // "Calcular Vst".
    void CmdCalcularVisita_Click();
    bool HayError() const { return lHayError; }
    CampoTexto* CampoActualNovedad() const { return CampoActual; }

    // A button of a toolbar by its key (any case); null when it has none.
    static QToolButton* Boton(Toolbar& barra, const QString& Key);

protected:
    void setVisible(bool visible) override;

private:
    // The answer to a trapped failure of one of the window's procedures: the
    // error dialog, named by the routine.
    static std::function<int(const VbError&)> Reportero(const char* rutina);
    void CreaControles();
    void CreaCampos();
    void Distribuye();
    void Conecta();
    void AplicaBloqueMantenimiento();
    // The code boxes an Enter checks by looking the code up, in focus order.
    static constexpr const char* kCajasCodigo[] = {"Cuenta", "IdTarea", "CodigoMant", "CodigoEstado"};
    void TomaEquipo(const QString& codigo);
    void TomaAceptadas();
    // The entry as shown is what is stored: nothing unsaved, every code box accepted.
    void MarcaSinCambios();
    bool CajasAceptadas();
    void AnchoEstados();
    void AjustaDetalle(bool bloqueActivo);
    CampoTexto& CampoSinCarga(const char* dataField) const;
    // The equipment's stored counters into their boxes (and its account, when asked): false when
    // the code names no equipment.
    bool MuestraContadoresEquipo(bool conCuenta);
    void Descarga();
    QStringList Instantanea() const;
    // The save's parts.
    int Prioridad() const;
    DatosNovedad DatosDelFormulario();
    bool Rechaza(const QString& mensaje, int estilo, const QString& titulo, const char* campo = nullptr);
    bool GrabacionAdmitida();
    bool ValoresGrabables();
    bool LargosGrabables();
    bool HayAgenda();
    bool GrabaEntera(std::unique_ptr<ContadoresNovedad>& contadores);
    void VerificaSinCambios(bool& equipoCambiado);
    void MuestraContadoresGuardados();
    void LlamaEquipoDeNuevo();
    std::optional<QString> EjecutaScript(const QStringList& sentencias, bool muestraMensaje);
    void GrabaFallidosEnLog();
    ContadoresNovedad ContadoresDeLasCajas() const;
    void DaContadoresAMiembros(const ContadoresNovedad& c);
    void TomaContadoresMostrados();
    void TomaContadoresLeidos();
    void TomaCuentaSinGrabar();
    // What the opener read of the account, while box Cuenta still shows the
    // one it wrote in instead and box CodigoMant the opener's equipment; none
    // otherwise.
    std::optional<QString> CuentaLeidaSinGrabar() const;
    QStringList ContadoresDelUsuario(const ContadoresNovedad& grabados) const;
    void AnotaContadoresGrabados(QStringList delUsuario);
    void AgendarNovedad();
    void LeerNovedad();
    void HabilitaReloj(bool play, bool stop, bool pausa, bool guardar);

    ControlesNovedades c_;
    VistaPreviaTeclas* vistaPrevia_ = nullptr;
    CampoTexto* CampoActual = nullptr;
    bool lHayError = false;
    // The stopwatch: running, paused, the elapsed text kept while the paused display is blank.
    bool lTimerActivo = false;
    bool lTimerPausa = false;
    QString sTiempoTimer;
    bool cargado_ = false;
    // The entry as the window showed it fresh (on showing, in the new-entry state).
    CambiosSinGrabar cambios_{[this] { return Instantanea(); }};
    // The code boxes' texts as last accepted, by DataField in lower case.
    QHash<QString, QString> aceptadas_;
    bool mostrada_ = false;
    // What the window showed of the stored rows: a save writes over neither
    // when another station changed it meanwhile.
    std::unique_ptr<NovedadLeida> novedadLeida_;              // the loaded entry, as read
    std::unique_ptr<ContadoresNovedad> contadoresMostrados_;  // the counters' boxes, as shown
    QString equipoMostrado_;                                  // ... of this equipment
    QString equipoContadores_;
    // The account the opener wrote into its box, as first shown, and what it
    // read from the file, when they differ: changed on the opener's form and
    // not saved there; for the opener's equipment alone.
    struct CuentaSinGrabar {
        QString mostrada, leida, equipo;
    };
    std::optional<CuentaSinGrabar> cuentaSinGrabar_;
    std::vector<std::pair<QString, ContadoresDejados>> grabados_;  // by equipment, trimmed
    // The scripts the database refused during a save, logged once its transaction has ended.
    struct ScriptFallido {
        QString script;
        long nativo = 0;
        QString texto;
    };
    std::vector<ScriptFallido> fallidos_;
};

}  // namespace qz
