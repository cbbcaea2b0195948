#pragma once
// The lots and series dialog: for one document line, the serial numbers or
// lots of each unit coming in (entry mode), or the quantity taken from each
// lot and serial number in stock going out (choice mode). Used through its
// shared default instance: the caller sets the public variables, calls
// CargaDatos, shows it modally (or, choosing without showing, calls
// CmdAceptar_Click), reads Series, Lotes and Cantidad, then drops it with
// Descarga so the next question starts from empty variables.
// The window and its events are in FrmCargaLotesySeries.cpp; the grid's
// filling, the stock query, the checks and the result lists in
// FrmCargaLotesySeriesLogica.cpp.
#include <QDialog>
#include <QString>
#include <memory>

#include "documents/ExistenciasAlmacen.h"
#include "grids/EditorCelda.h"

class QLabel;
class QPushButton;

namespace qz {

class ClsCmnCptes;
class ImageList;
class Toolbar;
class VistaPreviaTeclas;

class FrmCargaLotesySeries : public QDialog, public AnfitrionEditorCelda {
    Q_OBJECT
public:
    // The stock rows are read on `conexion`.
    explicit FrmCargaLotesySeries(ClsConexion& conexion, QWidget* parent = nullptr);
    ~FrmCargaLotesySeries() override;

    // The shared default instance, created on first use; Descarga closes and
    // destroys it.
    static FrmCargaLotesySeries& Instancia();
    static void Descarga();

    // ---- Public variables
    QString Deposito;
    bool MostrarForm = false;
    bool EsConsultaDeSerieLote = false;  // choice mode
    bool EsSerie = false;
    bool EsLote = false;
    bool EsSerieYLote = false;  // recomputed by CargaDatos
    bool EsTalle = false;
    double Cantidad = 0;
    QString IdDeposito;  // carried for the caller; nothing here depends on it
    QString Articulo;
    QString ArticuloDescripcion;
    QString SeriesAnteriores;
    QString LotesAnteriores;
    QString Series;
    QString Lotes;
    QString SeriesExistentes;
    QString LotesExistentes;

    // ---- Public operations
    // Accepts: checks and builds the result lists; hides the window when it succeeds.
    void CmdAceptar_Click();
    void CargaDatos();
    void InicializaGrid();
    void VerificaAnteriores();
    void VerificaExistenciasEnGrilla();
    void CompletaTodoIgual();
    void Text_Propiedades(CampoTexto& Texto, int Col);
    void EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift);
    void MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii);
    void CompletaCantidades();
    void CampoValida(CampoTexto& Texto) override;
    double SumaFilas(int MenosCual = -1);
    bool ValidaCantidadCantidadPedida();

    // ---- Controls
    Toolbar* Toolbar1 = nullptr;
    ImageList* ImageList1 = nullptr;
    QLabel* lblArticulo = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    CampoTexto* TxtEdit = nullptr;
    QPushButton* CmdAceptar = nullptr;
    QPushButton* CmdCancelar = nullptr;

    // ---- Events
    void Form_Load();
    void Form_KeyDown(int& KeyCode, int Shift);
    void CmdCancelar_Click();
    void Toolbar1_ButtonClick(int Index);

    // ---- The in-cell editor's host
    PerfilEditorCelda Perfil() const override;
    bool HayErrorCampo() const override { return lHayErrorCelda; }
    EditorCelda* Editor() const { return editor_; }
    bool FormatoSerieAsterisco() const { return lFormatoSerieAsterisco; }

protected:
    // Escape belongs to the cell editor: the window never closes on it.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CreaControles();
    // Form_Load once, at the first use of the window's controls.
    void Carga();
    void CompletaCantidadPendiente();
    void AjustaAnchoColumnas();
    bool AceptaEleccion();
    bool AceptaEntrada();
    void CampoValidaCantidad(double q);
    // The pair of a choice row: trimmed lot, character 255, trimmed serial.
    QString ParDeFila(int fila) const;
    // The result list of one column over the data rows ("-" for an empty cell).
    QString ListaDeColumna(int col) const;
    QString ListaDePares() const;
    // The width of n letters "X" in the window's font, in twips.
    double AnchoX(int n) const;
    ClsCmnCptes& CmnCptes();

    ExistenciasAlmacen existencias_;
    std::unique_ptr<ClsCmnCptes> lCmnCptes;
    bool lHayErrorCelda = false;
    bool lFormatoSerieAsterisco = false;
    bool cargado_ = false;
    EditorCelda* editor_ = nullptr;
    VistaPreviaTeclas* vistaPrevia_ = nullptr;
};

}  // namespace qz
