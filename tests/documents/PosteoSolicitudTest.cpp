// The stock posting and its accounting entry asked as a request and answered
// as a result: nothing is shown, a failure comes back with its message and
// leaves nothing written, and the answer to a failing step is the request's.
#include "ActualizaStockFixture.h"
#include "AsientoStockFixture.h"
#include "documents/SolicitudAsientoStock.h"
#include "documents/SolicitudPosteoStock.h"
#include "platform/data/Ado.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

int Cuenta(const QString& sql) {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(sql, rs, gConexion().Conexion());
    return rs->Fields(0).Value().toInt();
}

// The stock rows as type, number, article, quantity, deposit and motive.
QStringList FilasStock() {
    ado::RecordsetPtr rs;
    gConexion().AbrirRecordsetSQL(
        "SELECT TC, IDCOMPROBANTE, IDARTICULO, CANTIDAD, IDDEPOSITO, IDMOTIVOSTOCK FROM V_MV_STOCK ORDER BY "
        "ID",
        rs, gConexion().Conexion());
    QStringList filas;
    for (; !rs->EOF_(); rs->MoveNext()) {
        QStringList fila;
        for (int i = 0; i < rs->FieldCount(); ++i) fila << rs->Fields(i).Text();
        filas << fila.join(QLatin1Char('|'));
    }
    return filas;
}

class PosteaStockTest : public ActualizaStockTest {
protected:
    // A delivery note of two articles from deposit 1, motive 3.
    SolicitudPosteoStock Solicitud() {
        Fila("A", "1");
        Fila("B", "2");
        SolicitudPosteoStock s;
        s.grilla = grilla;
        s.TC = "RM";
        s.SucNroLetra = "000100000042X";
        s.IdComplemento = "0";
        s.Fecha = "15/03/2024";
        s.IdDeposito = "1";
        s.IdMotivoStock = "3";
        return s;
    }
};

TEST_F(PosteaStockTest, CollectedTheStatementsAndPreparedParametersComeBackAndNothingRuns) {
    SolicitudPosteoStock s = Solicitud();
    s.GeneraSentenciaSQL = true;
    const ResultadoPosteoStock r = cptes->PosteaStock(s);
    EXPECT_FALSE(r.hayError);
    EXPECT_TRUE(r.falla.isEmpty());
    EXPECT_EQ(r.movimientos, 2);
    EXPECT_EQ(r.IdDeposito, "'   1'");
    EXPECT_EQ(r.IdMotivoStock, "   3");  // as the last movement left it, without apostrophes
    EXPECT_EQ(r.TcOrigen, "NULL");
    EXPECT_TRUE(r.avisos.empty());
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 0);
    EXPECT_TRUE(boxes->Shown().empty());
    // Run by the caller, they write the two movements.
    gConexion().EjecutarSQL(r.sentencias);
    EXPECT_EQ(FilasStock(),
              (QStringList{"RM|000100000042X|A|-1|   1|   3", "RM|000100000042X|B|-2|   1|   3"}));
}

TEST_F(PosteaStockTest, ADatabaseErrorComesBackWithItsMessageAndNothingStays) {
    SolicitudPosteoStock s = Solicitud();
    // The second row's key is taken already.
    Exec(
        "INSERT INTO V_MV_STOCK (TC,IDCOMPROBANTE,IDCOMPLEMENTO,SECUENCIA) VALUES "
        "('RM','000100000042X',0,2)");
    const ResultadoPosteoStock r = cptes->PosteaStock(s);
    EXPECT_TRUE(r.hayError);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_FALSE(r.falla.isEmpty());
    EXPECT_EQ(r.avisos[0].texto, r.falla);
    EXPECT_EQ(r.avisos[0].titulo, "Aviso al operador");
    EXPECT_TRUE(r.avisos[0].critico);
    EXPECT_EQ(r.movimientos, 0);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), 1);  // only the row there before
    EXPECT_EQ(gConexion().Conexion()->TransactionDepth(), 0);
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(PosteaStockTest, WithoutBusinessUnitTheMessageComesBackUnshown) {
    gUNegocio = "  ";
    const ResultadoPosteoStock r = cptes->PosteaStock(Solicitud());
    EXPECT_TRUE(r.hayError);
    ASSERT_EQ(r.avisos.size(), 1u);
    EXPECT_EQ(r.avisos[0].titulo, "Atencion!");
    EXPECT_TRUE(r.falla.startsWith("ERROR EN ASIGNACION DE UNIDAD DE NEGOCIO"));
    EXPECT_TRUE(Enviadas().isEmpty());
    EXPECT_TRUE(boxes->Shown().empty());
}

struct CasoRespuesta {
    int respuesta;  // the request's answer to the first row failing; 0: no answer given
    bool hayError;
    int filas;  // stored afterwards
};

class RespuestaPosteoTest : public PosteaStockTest, public ::testing::WithParamInterface<CasoRespuesta> {};

TEST_P(RespuestaPosteoTest, TheRequestsAnswerDecidesAndNoBoxIsShown) {
    const CasoRespuesta& c = GetParam();
    SolicitudPosteoStock s = Solicitud();
    QStringList preguntas;
    if (c.respuesta != 0)
        s.Responde = [&preguntas, &c](const VbError& e) {
            preguntas << e.Description;
            return c.respuesta;
        };
    FallaUnaVez("INSERT INTO V_MV_STOCK");
    const ResultadoPosteoStock r = cptes->PosteaStock(s);
    EXPECT_EQ(r.hayError, c.hayError);
    EXPECT_EQ(r.falla, c.hayError ? "falla de prueba" : "");
    EXPECT_TRUE(r.avisos.empty());  // the answer was the request's
    EXPECT_EQ(preguntas.size(), c.respuesta != 0 ? 1 : 0);
    EXPECT_EQ(r.movimientos, c.filas);
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK"), c.filas);
    EXPECT_TRUE(boxes->Shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, RespuestaPosteoTest,
                         ::testing::Values(CasoRespuesta{0, true, 0}, CasoRespuesta{vbAbort, true, 0},
                                           CasoRespuesta{vbIgnore, false, 1},
                                           CasoRespuesta{vbRetry, false, 2}),
                         [](const auto& info) { return "Respuesta" + std::to_string(info.param.respuesta); });

const QString kTipoInexistente =
    QStringLiteral("El Tipo de Comprobante informado no existe en la tabla de comprobantes");

// A type missing from the type table is told through the request where the
// read finds it, before a later failure's answer, and kept in the result.
TEST_F(PosteaStockTest, AnUnknownTypeIsToldThroughTheRequestBeforeLaterAnswers) {
    SolicitudPosteoStock s = Solicitud();
    s.TC = "ZZ";
    QStringList visto;
    s.Avisa = [&visto](const AvisoOperador& a) { visto << "aviso " + a.texto; };
    s.Responde = [&visto](const VbError& e) {
        visto << "respuesta " + e.Description;
        return static_cast<int>(vbIgnore);
    };
    FallaUnaVez("INSERT INTO V_MV_STOCK");
    const ResultadoPosteoStock r = cptes->PosteaStock(s);
    EXPECT_EQ(visto, (QStringList{"aviso " + kTipoInexistente, "respuesta falla de prueba"}));
    ASSERT_EQ(r.avisados.size(), 1u);
    EXPECT_EQ(r.avisados[0].texto, kTipoInexistente);
    EXPECT_TRUE(r.avisos.empty());  // told once, not again after the posting
    EXPECT_FALSE(r.hayError);       // the posting goes on as an exit
    EXPECT_EQ(Cuenta("SELECT COUNT(*) FROM V_MV_STOCK WHERE CANTIDAD < 0"), 1);
    EXPECT_TRUE(boxes->Shown().empty());
}

// Through the adapter the user sees the same two boxes in the same order.
TEST_F(PosteaStockTest, TheAdapterShowsTheUnknownTypeOnceBeforeTheErrorBox) {
    Fila("A", "1");
    Fila("B", "2");
    llamada.TC = "ZZ";
    llamada.GeneraSentenciaSQL = false;
    FallaUnaVez("INSERT INTO V_MV_STOCK");
    boxes->ExpectMsgBox(vbOK, kTipoInexistente).ExpectMsgBox(vbIgnore, "falla de prueba");
    Actualiza();
    ASSERT_EQ(boxes->Shown().size(), 2u);
    EXPECT_EQ(boxes->Shown()[0].text, kTipoInexistente);
    EXPECT_EQ(boxes->Shown()[0].style, vbCritical | vbOKOnly);
    EXPECT_EQ(boxes->Shown()[0].title, "Aviso al operador!!!");
    EXPECT_FALSE(llamada.HayError);
}

class ArmaAsientoTest : public AsientoStockTest {
protected:
    SolicitudAsientoStock Solicitud() const {
        SolicitudAsientoStock s;
        s.grilla = grilla;
        s.motivo = "X";
        s.TC = "RM";
        s.suc = "0001";
        s.Nro = "00000042";
        s.Letra = "R";
        s.Fecha = "15/03/2024";
        s.TipoMov = 1;
        return s;
    }
};

TEST_F(ArmaAsientoTest, TheEntryComesBackWithWhatTheCallWritesBack) {
    Basico();
    Ejemplo();
    const ResultadoAsientoStock r = cptes->ArmaAsientoStock(Solicitud());
    EXPECT_FALSE(r.fallo);
    EXPECT_EQ(r.lineas, 3);
    EXPECT_EQ(r.motivo, "   7");
    EXPECT_EQ(r.esDebito, std::optional<bool>(true));
    EXPECT_EQ(r.secuencia, 4);
    EXPECT_EQ(r.numeroAsiento, 1);
    EXPECT_FALSE(r.aviso.has_value());
    EXPECT_TRUE(Lineas().isEmpty());  // handed back, never run
    Exec(r.sentencias);
    EXPECT_EQ(Lineas(), (QStringList{"5.1.01 1 D 35", "1.1.5 2 H 30", "1.1.6 3 H 5"}));
}

TEST_F(ArmaAsientoTest, APostedDocumentComesBackWithItsMessageUnshown) {
    Basico();
    Exec(
        "INSERT INTO MV_ASIENTOS (TC,SUCURSAL,NUMERO,LETRA,CUENTA,MES_OPERATIVO,[NUMERO "
        "ASIENTO],PERIODO,TIPO_REG) VALUES ('RM','0001','00000042','R','5.1.01',3,125,2024,'STK')");
    Ejemplo();
    const ResultadoAsientoStock r = cptes->ArmaAsientoStock(Solicitud());
    EXPECT_TRUE(r.sentencias.isEmpty());
    ASSERT_TRUE(r.aviso.has_value());
    EXPECT_EQ(r.aviso->texto, "El comprobante ya ha Sido Cargado. Asiento 03 - 000125");
    EXPECT_EQ(r.aviso->titulo, "Aviso al Operador");
    EXPECT_FALSE(r.aviso->critico);
    EXPECT_EQ(r.secuencia, 1);
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(ArmaAsientoTest, AFailingStepWithoutAnAnswerLeavesWithItsMessage) {
    Basico();
    Ejemplo();
    gConexion().Conexion()->SetStatementTrace([](const QString& sql) {
        if (sql.contains("V_TA_MOTIVOSTOCK")) throw std::runtime_error("falla de prueba");
    });
    const ResultadoAsientoStock r = cptes->ArmaAsientoStock(Solicitud());
    EXPECT_TRUE(r.fallo);
    EXPECT_EQ(r.falla, "falla de prueba");
    EXPECT_TRUE(r.sentencias.isEmpty());
    EXPECT_FALSE(r.aviso.has_value());
    EXPECT_TRUE(boxes->Shown().empty());
}

// An entry number that cannot be read fails the entry, whether the read is
// left or passed over: no statement, the failure in the result, and no box
// from the engine. The adapter's box asks; a retry that reads it makes the entry.
TEST_F(ArmaAsientoTest, ANumberThatCannotBeReadFailsTheEntry) {
    Basico();
    Ejemplo();
    int fallas = 0;
    gConexion().Conexion()->SetStatementTrace([&fallas](const QString& sql) {
        if (!sql.contains("MAX([NUMERO ASIENTO])") || fallas == 0) return;
        --fallas;
        throw VbError(-2147217900, QStringLiteral("falla de prueba"), QString());
    });
    for (const int respuesta : {0, int{vbIgnore}, int{vbAbort}}) {
        fallas = 1;
        SolicitudAsientoStock s = Solicitud();
        if (respuesta != 0) s.Responde = [respuesta](const VbError&) { return respuesta; };
        const ResultadoAsientoStock r = cptes->ArmaAsientoStock(s);
        EXPECT_TRUE(r.fallo) << respuesta;
        EXPECT_EQ(r.falla, "falla de prueba") << respuesta;
        EXPECT_TRUE(r.sentencias.isEmpty()) << r.sentencias.toStdString();
        EXPECT_EQ(r.lineas, 0) << respuesta;
        EXPECT_EQ(cptes->NroAsientoStock, 0) << respuesta;
    }
    EXPECT_TRUE(boxes->Shown().empty());
    fallas = 1;
    boxes->ExpectMsgBox(vbAbort, "falla de prueba");
    EXPECT_EQ(Genera(), "");
    EXPECT_EQ(boxes->Shown().size(), 1u);
    fallas = 1;
    boxes->ExpectMsgBox(vbRetry, "falla de prueba");
    Exec(Genera());
    EXPECT_EQ(Lineas("[NUMERO ASIENTO] = 1").size(), 3);
    EXPECT_TRUE(boxes->AllAnswered());
}

struct CasoAvisoLectura {
    const char* nombre;
    std::int16_t tipoMov;
    const char* tc;
    const char* texto;
    int estilo;
    bool tituloDelPrograma;  // else "Aviso al operador!!!"
};

class AvisoLecturaTest : public ArmaAsientoTest, public ::testing::WithParamInterface<CasoAvisoLectura> {
protected:
    // Cost of goods sold of an invoice with every "CMV" book used up; no type
    // but the books' is stored, so a delivery note's sign is unknown.
    void Prepara() {
        Basico();
        Guarda(Libro{.codigo = "CMV", .letras = "X", .letra = "X", .ultimo = "100", .hasta = "100"});
        Exec("INSERT INTO V_TA_MOTIVOVTA (IDMOTIVOVTA,DESCRIPCION) VALUES ('   2','Venta')");
        Exec("INSERT INTO V_TA_INPUT_VENTAS (IDMOTIVOVTA,COSTO_MERCADERIA) VALUES ('   2','5.9.01')");
        Subdiario("CMV", "CMV");
        Ejemplo();
        tc = GetParam().tc;
        motivo = "2";
    }
};

// The engine tells what the read found only through the request; the adapter
// shows it once, as the read showed it.
TEST_P(AvisoLecturaTest, TheEngineShowsNothingAndTheAdapterShowsTheSameBoxOnce) {
    const CasoAvisoLectura& c = GetParam();
    Prepara();
    SolicitudAsientoStock s = Solicitud();
    s.TC = c.tc;
    s.motivo = "2";
    s.TipoMov = c.tipoMov;
    const ResultadoAsientoStock r = cptes->ArmaAsientoStock(s);
    EXPECT_TRUE(boxes->Shown().empty());
    ASSERT_EQ(r.avisados.size(), 1u);
    EXPECT_EQ(r.avisados[0].texto, c.texto);
    boxes->ExpectMsgBox(vbOK, c.texto);
    Genera(c.tipoMov);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text, c.texto);
    EXPECT_EQ(boxes->Shown()[0].style, c.estilo);
    EXPECT_EQ(boxes->Shown()[0].title, c.tituloDelPrograma ? AppTitle() : QString("Aviso al operador!!!"));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AvisoLecturaTest,
    ::testing::Values(
        CasoAvisoLectura{"TipoInexistente", 0, "RM",
                         "El Tipo de Comprobante informado no existe en la tabla de comprobantes",
                         vbCritical | vbOKOnly, false},
        CasoAvisoLectura{
            "TalonariosAgotados", 99, "FC",
            "Todos los talonarios del comprobante CMV se encuentran utilizados, debe dar de alta "
            "un nuevo talonario para el comprobante CMV",
            vbOKOnly, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace qz::test
