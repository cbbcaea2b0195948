#pragma once
// The discharge of inputs on a program database: a "PE" book that offers
// 123, articles with costs and supplier accounts, inputs, lots in deposit 1,
// the articles grid of the stock posting and one run at a time.
#include <memory>

#include "ActualizaStockFixture.h"
#include "documents/DescargaInsumos.h"
#include "platform/services/ClsUtil.h"
#include "platform/services/LiteralesSQL.h"
#include "startup/SentenciasSQL.h"

namespace qz::test {

inline const QString kLibro = " UPDATE V_TA_CPTE SET X_ULTIMO_NRO = %1 WHERE CODIGO = 'PE' AND TALONARIO=1";

class DescargaInsumosTest : public ActualizaStockTest {
protected:
    DescargaInsumosTest() {
        // The PE book offers 123.
        Guarda({.codigo = "PE", .letras = "X", .letra = "X", .ultimo = "123", .hasta = "99999999"});
        prep.TC = "RM";
        prep.SucNroLetra = "000100000042A";
        prep.Fecha = "15/03/2024";
        prep.IdDeposito = "'   1'";
        prep.IdDepositoDestino = "NULL";
        prep.DepositoDefault = "'   1'";
        prep.Cuenta = "PorDefault";
        prep.TcOrigen = "NULL";
        Articulo("KIT", "Kit", "50", "");
        Articulo("A", "Insumo A", "2.5", "000101");
        Articulo("B", "Insumo B", "4", "");
    }

    void Articulo(const QString& codigo, const QString& descripcion, const QString& costo,
                  const QString& cuenta) {
        Exec(QString("INSERT INTO V_MA_ARTICULOS (IDARTICULO,DESCRIPCION,IDUNIDAD,COSTO,CUENTAPROVEEDOR) "
                     "VALUES (%1,%2,'UN',%3,%4)")
                 .arg(Lit(codigo), Lit(descripcion), costo, cuenta.isEmpty() ? "NULL" : Lit(cuenta)));
        Enviadas();
    }
    void Insumo(const QString& articulo, const QString& insumo, double cantidad,
                const QString& unidad = "UN") {
        Exec(QString("INSERT INTO V_MA_INSUMOS (IDARTICULO,IDARTICULOINSUMO,IDUNIDADINSUMO,CANTIDAD) "
                     "VALUES (%1,%2,%3,%4)")
                 .arg(Lit(articulo), Lit(insumo), Lit(unidad), NumeroSQL(cantidad)));
        Enviadas();
    }
    void Lote(const QString& articulo, const QString& lote, double cantidad) {
        Exec(QString("INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDARTICULO,IDDEPOSITO,NROLOTE,CANTIDAD) "
                     "VALUES ('IR','000100000001X',%1,'   1',%2,%3)")
                 .arg(TextoSQL(gUtil().FormatoCodigo(articulo, 25)), Lit(lote), NumeroSQL(cantidad)));
        Enviadas();
    }

    // KIT takes 2 A (in stock in lots L1: 2 and L2: 5) and 1 B.
    void KitConInsumosPorLote() {
        Lote("A", "L1", 2);
        Lote("A", "L2", 5);
        Insumo("KIT", "A", 2);
        Insumo("KIT", "B", 1);
    }
    // A purchase order's reception posts its accounting entry: motive 9 on
    // account 2.1.09 against KIT's purchase account 1.1.5.
    void RecepcionConAsiento() {
        Config("AsientosXStock", "SI");
        Config("MotivoStockRecepcionOC", "   9");
        Exec(
            "INSERT INTO V_TA_MOTIVOSTOCK (IDMOTIVOSTOCK,DESCRIPCION,CUENTACONTABLE) VALUES "
            "('   9','Recepcion de OC','2.1.09')");
        Exec("UPDATE V_MA_ARTICULOS SET CUENTACONTABLEC = '1.1.5' WHERE IDARTICULO = 'KIT'");
    }
    // The posting as the document form makes it: ActualizaStock in the mode
    // asked, then what it handed back in SQLTemp run as one script. The
    // script's failure, "" when it ran whole (or had nothing to run).
    QString PostaComoElFormulario(bool recolecta) {
        Llamada& l = llamada;
        cptes->ActualizaStock(grilla, l.TC, l.SucNroLetra, l.IdComplemento, l.Fecha, &l.IdDeposito,
                              &l.IdDepositoDestino, &l.IdMotivoStock, &l.TcOrigen, &l.ComprobanteOrigen,
                              l.EsTransferencia, l.Cuenta, recolecta, &l.SQLTemp, &l.HayError);
        if (l.HayError || l.SQLTemp.isEmpty()) return {};
        bool fallo = false;
        long nativo = 0;
        QString script, texto;
        GActualizarDatoScript(l.SQLTemp.split(QChar(13)), fallo, nativo, false, false, script, texto, false);
        return fallo ? (texto.isEmpty() ? QStringLiteral("falló") : texto) : QString();
    }

    // One run; the transfer's pass and immediate mode when asked.
    bool Corre(std::int16_t pasada = 1, std::int16_t signo = -1, bool recolecta = true) {
        if (!descarga) {
            vista = std::make_unique<GrillaStockDe<FlexGrid>>(*grilla);
            descarga = std::make_unique<DescargadorInsumos>(*vista, prep);
        }
        ModoInsumos modo;
        modo.Recolecta = recolecta;
        modo.SQLTemp = &sqlTemp;
        modo.Ejecuta = [this](const QString& s) {
            ejecutadas << s;
            if (falla == ejecutadas.size()) return false;
            Exec(s);
            return true;
        };
        return descarga->Corre(pasada, signo, contador, modo, motivo, tcOrigen);
    }
    // The statements the run appended to SQLTemp, each after its CR.
    QStringList Apendidas() const {
        QStringList s = sqlTemp.split('\r');
        if (!s.isEmpty() && s.first().isEmpty()) s.removeFirst();
        return s;
    }
    // Runs what SQLTemp holds (collected mode) as the caller would.
    void CorreSQLTemp() {
        for (const QString& s : Apendidas())
            if (!s.trimmed().isEmpty()) Exec(s);
        sqlTemp.clear();
    }
    // The stored PE rows: the columns asked for, joined by "|", in order.
    QStringList Filas(const QString& columnas = "IDARTICULO,NROLOTE,CANTIDAD") {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL("SELECT " + columnas + " FROM V_MV_STOCK WHERE TC = 'PE' ORDER BY ID",
                                      rs);
        QStringList filas;
        for (; !rs->EOF_(); rs->MoveNext()) {
            QStringList valores;
            for (const QString& c : columnas.split(',')) valores << rs->Fields(c).Text().trimmed();
            filas << valores.join("|");
        }
        return filas;
    }
    QString Valor(const QString& sql) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(sql, rs);
        return rs->EOF_() ? QString() : rs->Fields(0).Text();
    }

    PreparacionStock prep;
    std::unique_ptr<GrillaStockDe<FlexGrid>> vista;
    std::unique_ptr<DescargadorInsumos> descarga;
    double contador = 7;
    QString sqlTemp, motivo = "3", tcOrigen = "NULL";
    QStringList ejecutadas;
    int falla = 0;  // the immediate statement that fails (from 1); 0 none
};

}  // namespace qz::test
