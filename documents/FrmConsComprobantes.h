#pragma once
// The document query dialog: the user picks one stored document of a type
// from a list (or ticks several purchase orders), narrowed by part of the
// account name or of the number. Used through its shared default instance:
// the caller sets TC, Filtro and NroComprobante, calls Muestra, reads the
// results and releases the instance. The queries are the store's
// (ComprobantesAlmacen), on the connection the window is made with; the rows'
// texts are in ConsultaCptes and the column layouts in ColumnasConsulta.
#include <QDialog>
#include <QString>
#include <cstdint>

#include "documents/ComprobantesAlmacen.h"
#include "documents/ConsultaCptes.h"
#include "platform/data/Ado.h"
#include "platform/services/ErrorAnswer.h"

class QLineEdit;
class QPushButton;

namespace qz {

class ClsConexion;

class ImageList;
class ListView;
class ListItem;

class FrmConsComprobantes : public QDialog {
    Q_OBJECT
public:
    explicit FrmConsComprobantes(ClsConexion& conexion, QWidget* parent = nullptr);
    ~FrmConsComprobantes() override;

    // The shared default instance, made on first use on the program's
    // connection; Libera drops it.
    static FrmConsComprobantes& Instancia();
    static void Libera();

    // ---- Public members
    QString Filtro;          // in: the caller's extra condition, "" for none
    QString TC;              // in: a type or a filter word; the run leaves the base type
    QString NroComprobante;  // in: ""; out: the chosen number(s), "" for none
    QString IdComplemento;   // out
    QString Proveedor;       // out
    void ConsultaCptes();
    std::int16_t ObtieneIndiceImagen(const QString& tc) const;
    void Encolumnar();

    // Loads the window (the query runs) and shows it modally through the
    // dialog service; returns the service's result code.
    int Muestra();

    // ---- Controls
    QLineEdit* TxtNombre;
    QLineEdit* TxtNumero;
    QPushButton* CmdBuscar;
    ListView* ListView1;
    QPushButton* CmdAceptar;
    QPushButton* CmdCancelar;
    ImageList* ImageList1;

    // ---- Handlers
    void Form_Load();
    void Form_Unload();
    void CmdBuscar_Click();
    void CmdAceptar_Click();
    void CmdCancelar_Click();
    void ListView1_DblClick();
    void ListView1_KeyDown(int& KeyCode, int Shift);
    void ListView1_ColumnClick(int index);
    void TxtNombre_GotFocus();
    void TxtNumero_GotFocus();
    void TxtNombre_KeyPress(int& KeyAscii);
    void TxtNumero_KeyPress(int& KeyAscii);

    bool Cargado() const { return cargado_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void CreaControles();
    void Acepta();
    bool LlenaFila(ErrorAnswer& pasos);
    // A value the list refuses (380) is passed over; the rest goes to the
    // document engine's error dialog, without a routine name.
    int ReportaConsulta(const VbError& e);
    // Whether the run numbered `corrida` still owns the list.
    bool Vigente(std::uint64_t corrida) const { return cargado_ && corrida == corrida_; }

    ClsConexion& conexion_;
    ComprobantesAlmacen almacen_;
    ado::RecordsetPtr rs_;
    ListItem* itmx_ = nullptr;
    bool pendiente_ = false;
    bool cargado_ = false;
    std::uint64_t corrida_ = 0;
};

}  // namespace qz
