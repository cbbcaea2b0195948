// F2 with a code box typed and left without Enter, on an incident of CMP-001
// as the equipment form opens it: the box is checked as its Enter would; a
// refusal or a check that changes what the window shows stores nothing, and
// the entry, the equipment and its counters are read back from the file.
#include <QPushButton>

#include "PruebaNovedades.h"
#include "common/Teclado.h"

namespace qz::test {
namespace {

class PruebaCajasSinEnter : public PruebaNovedades {
protected:
    PruebaCajasSinEnter() {
        gConexion().EjecutarSQL(QStringLiteral("DELETE FROM MV_AGENDANOVEDADES"));
        f->CodigoMant = QStringLiteral("CMP-001");
        Abre();
        Campo("Detalle").SetText(QStringLiteral("Pierde aceite"));
    }
    // Typed into the box over what it showed, then the focus moved on without Enter.
    void TipeaSinEnter(const char* dataField, const QString& texto) {
        Campo(dataField).SetFocus();
        if (texto.isEmpty())
            Pulsa(Qt::Key_Delete);
        else
            Escribe(texto);
        Pulsa(Qt::Key_Tab);
        ASSERT_EQ(Campo(dataField).Text(), texto);
    }
    QString Equipo(const char* codigo, const char* columna) {
        ado::RecordsetPtr rs;
        gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT %1 FROM V_MA_MANTENIMIENTOS WHERE Codigo = '%2'")
                                          .arg(QString::fromLatin1(columna), QString::fromLatin1(codigo)),
                                      rs);
        const QString v = gUtil().ValorATexto(rs->Fields(0).Value());
        gConexion().CerrarRecordset(rs);
        return v;
    }
    int Novedades() { return Filas(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES")); }
};

struct CasoSinEnter {
    const char* dataField;
    const char* tipeado;
    const char* mensaje;  // a part of the one box F2 shows
    const char* foco;     // the box named, which gets the focus
};

class CajaSinEnterTest : public PruebaCajasSinEnter, public ::testing::WithParamInterface<CasoSinEnter> {};

TEST_P(CajaSinEnterTest, F2ChecksTheBoxAsItsEnterWouldAndStoresNothing) {
    const CasoSinEnter& c = GetParam();
    const QString proxima = Equipo("CMP-001", "FhProximoMantenimiento");
    TipeaSinEnter(c.dataField, QString::fromLatin1(c.tipeado));
    dialogos->ExpectMsgBox(vbOK, QString::fromUtf8(c.mensaje));
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(Novedades(), 0);
    EXPECT_EQ(Equipo("CMP-001", "FhProximoMantenimiento"), proxima);
    EXPECT_EQ(QApplication::focusWidget(), &Campo(c.foco)) << "the box named gets the focus";
    EXPECT_EQ(Campo("Detalle").Text(), "Pierde aceite") << "the entry stays as typed";
}

INSTANTIATE_TEST_SUITE_P(
    Cajas, CajaSinEnterTest,
    ::testing::Values(
        CasoSinEnter{"Cuenta", "999999", "La cuenta ingresada es inexistente.", "Cuenta"},
        // The account is checked against the equipment's customer, as the equipment's Enter does.
        CasoSinEnter{"Cuenta", "000002", "El codigo de cliente asociado (000001) al mantenimiento",
                     "CodigoMant"},
        CasoSinEnter{"IdTarea", "9999", "La tarea ingresada es inexistente.", "IdTarea"},
        CasoSinEnter{"CodigoEstado", "9999", "El codigo de estado ingresado es inexistente.", "CodigoEstado"},
        CasoSinEnter{"CodigoMant", "NO-EXISTE", "El codigo de mantenimiento ingresado es inexistente.",
                     "CodigoMant"},
        CasoSinEnter{"CodigoMant", "", "Debe ingresar el codigo de mantenimiento.", "CodigoMant"},
        CasoSinEnter{"CodigoMant", "CMP-002", "\"Mantenimiento de equipo\"", "CodigoMant"}),
    [](const auto& info) { return std::string(info.param.dataField) + std::to_string(info.index); });

// Another equipment typed and "Calcular Vst" pressed before F2: the first F2
// shows that equipment's counters in place of CMP-001's and stores nothing;
// the next one stores the entry on it, CMP-001 untouched.
TEST_F(PruebaCajasSinEnter, AnotherEquipmentIsShownBeforeItIsStored) {
    const QString proxima = Equipo("CMP-001", "FhProximoMantenimiento");
    const QString horas = Equipo("CMP-001", "HsActuales");
    TipeaSinEnter("CodigoMant", QStringLiteral("CMP-002"));
    f->Controles().CmdCalcularVisita->click();
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("\"Mantenimiento de equipo\""));
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(Novedades(), 0);
    EXPECT_EQ(Campo("HsActuales").Text(), Equipo("CMP-002", "HsActuales"));
    EXPECT_EQ(Campo("FhProximoMantenimiento").Text(), Equipo("CMP-002", "FhProximoMantenimiento"));
    Campo("Detalle").SetFocus();
    Pulsa(Qt::Key_F2);
    EXPECT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(Novedades(), 1);
    EXPECT_EQ(
        Filas(QStringLiteral("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE TRIM(CodigoMant) = 'CMP-002'")),
        1);
    EXPECT_EQ(Equipo("CMP-001", "FhProximoMantenimiento"), proxima);
    EXPECT_EQ(Equipo("CMP-001", "HsActuales"), horas);
    EXPECT_EQ(f->CodigoMant, "CMP-002");
}

}  // namespace
}  // namespace qz::test
