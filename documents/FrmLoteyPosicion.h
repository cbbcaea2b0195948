#pragma once
// The positions and lots dialog: spreads the quantity of one document line
// over the storage positions (and lots) of a warehouse holding the article,
// plus the warehouse's stock without position. Used through its shared
// default instance: the caller sets the public variables, calls CargaDatos,
// shows it modally, reads Posiciones and Lotes, then drops it with Descarga.
// The window and its events are in FrmLoteyPosicion.cpp; the grid's filling,
// the stock queries, the checks and the result lists in
// FrmLoteyPosicionLogica.cpp.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>

#include "documents/ExistenciasAlmacen.h"
#include "grids/EditorCelda.h"

class QLabel;
class QPushButton;

namespace qz {

class ClsCmnCptes;
class ImageList;
class Toolbar;

class FrmLoteyPosicion : public QDialog, public AnfitrionEditorCelda {
    Q_OBJECT
public:
    // The stock rows are read on `conexion`.
    explicit FrmLoteyPosicion(ClsConexion& conexion, QWidget* parent = nullptr);
    ~FrmLoteyPosicion() override;

    static FrmLoteyPosicion& Instancia();
    static void Descarga();

    // ---- Public variables
    QString Deposito;
    QString IUNIDAD;
    bool MostrarForm = false;
    bool EsConsultaDePosicionLote = false;  // earlier choices are re-marked
    bool EsPosicion = false;
    bool EsSerie = false;  // carried for the caller
    bool EsLote = false;
    bool EsPosicionYLote = false;  // recomputed by CargaDatos
    double Cantidad1 = 0;
    QString IdDeposito;  // carried for the caller
    QString Articulo;
    QString ArticuloDescripcion;
    QString PosicionesAnteriores;
    QString LotesAnteriores;
    QString Posiciones;
    QString Lotes;

    // ---- Public operations
    void CmdAceptar_Click();
    void CargaDatos();
    void InicializaGrid();
    void VerificaAnteriores();
    void CompletaTodoIgual();
    void Text_Propiedades(CampoTexto& Texto, int Columna);
    void EditKeyCode(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyCode, int Shift);
    void MsflexGridEdt(FlexGrid& MsFlexGrid, CampoTexto& Edt, int& KeyAscii);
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
    void CmdCancelar_Click();
    void Toolbar1_ButtonClick(int Index);

    // ---- The in-cell editor's host
    PerfilEditorCelda Perfil() const override;
    bool HayErrorCampo() const override { return lHayErrorCelda; }
    // Enter on the quantity of the last row moves on to the accept button.
    QWidget* BotonAceptar() override;

protected:
    // Escape belongs to the cell editor: the window never closes on it.
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CreaControles();
    void Carga();
    void AjustaAnchoColumnas();
    void CompletaCantidadPendiente();
    void Cuenta_Series_Y_Lotes(QStringList& P, QStringList& Q, QStringList& L);
    void AgregaFilasStock(bool conLote);
    void AgregaFilaDeposito();
    void RemarcaAnteriores(bool conLote);
    QString Lista(bool lote) const;
    double AnchoTexto(const QString& texto) const;
    ClsCmnCptes& CmnCptes();

    ExistenciasAlmacen existencias_;
    std::unique_ptr<ClsCmnCptes> lCmnCptes;
    bool lHayErrorCelda = false;
    bool cargado_ = false;
    int filaDeposito_ = 0;  // 0: no stock without position
    EditorCelda* editor_ = nullptr;
};

}  // namespace qz
