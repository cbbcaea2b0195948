// Bad values typed into the number, date and time boxes of a stored incident
// of an equipment, then F2: one box names the field, nothing is stored (the
// entry, the memos, the equipment and the calendar as they were) and the
// focus is on the box.
#include <QComboBox>

#include "PruebaNovedades.h"
#include "common/Teclado.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

struct CasoValor {
    const char* campo;
    const char* texto;
    const char* nombre;  // as the message names it
};

class ValoresNovedadTest : public PruebaNovedades, public ::testing::WithParamInterface<CasoValor> {
protected:
    // Every row of the tables the save writes, one text per row.
    QStringList Volcado() {
        QStringList filas;
        for (const char* tabla :
             {"MV_AGENDANOVEDADES", "MV_MEMOS", "V_MA_MANTENIMIENTOS", "CalendarEvents"}) {
            ado::RecordsetPtr rs;
            gConexion().AbrirRecordsetSQL(QStringLiteral("SELECT * FROM ") + QString::fromLatin1(tabla), rs);
            for (; !rs->EOF_(); rs->MoveNext()) {
                QStringList valores{QString::fromLatin1(tabla)};
                for (int i = 0; i < rs->FieldCount(); ++i)
                    valores << gUtil().ValorATexto(rs->Fields(i).Value());
                filas << valores.join(QLatin1Char('|'));
            }
            gConexion().CerrarRecordset(rs);
        }
        return filas;
    }
    // The user's keys into a box: its text selected on entering it, then replaced.
    void Teclea(const char* campo, const QString& texto) {
        Campo(campo).SetFocus();
        ASSERT_TRUE(Campo(campo).hasFocus()) << campo;
        Escribe(texto);
    }
};

TEST_P(ValoresNovedadTest, TheFieldIsNamedNothingIsStoredAndItHasTheFocus) {
    const CasoValor& c = GetParam();
    f->Id = QString::number(Filas("SELECT MIN(ID) FROM MV_AGENDANOVEDADES"));
    Abre();
    ASSERT_EQ(f->CodigoMant, "CMP-001");
    const QStringList antes = Volcado();
    Campo("Detalle").SetText(QStringLiteral("Un cambio que no se graba"));
    // A follow-up, so that its boxes are written too; the box of the case last.
    const std::pair<const char*, const char*> agenda[] = {
        {"ConceptoNuevo", "Volver a medir"}, {"FechaNueva", "20/06/2024"}, {"HoraNueva", "09:15"}};
    for (const auto& [campo, texto] : agenda)
        if (QLatin1String(campo) != QLatin1String(c.campo)) Teclea(campo, QString::fromLatin1(texto));
    Teclea(c.campo, QString::fromLatin1(c.texto));
    ASSERT_EQ(Campo(c.campo).Text(), QString::fromLatin1(c.texto)) << "typed as it reads";
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.nombre)));
    Pulsa(Qt::Key_F2);
    ASSERT_EQ(dialogos->Shown().size(), 1u);
    EXPECT_EQ(dialogos->Shown()[0].title, "Atención");
    EXPECT_EQ(dialogos->Shown()[0].style, vbCritical);
    EXPECT_EQ(Volcado(), antes);
    EXPECT_TRUE(Campo(c.campo).hasFocus());
    EXPECT_EQ(Campo("Detalle").Text(), "Un cambio que no se graba") << "the entry stays on the form";
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ValoresNovedadTest,
    ::testing::Values(CasoValor{"HsActuales", "abc", "Hs.Actuales"},
                      CasoValor{"HsActuales", "1e+20", "Hs.Actuales"}, CasoValor{"Hora", "25:99", "Hora"},
                      CasoValor{"Hora", "10.30", "Hora"}, CasoValor{"Fecha", "31/02/2024", "Fecha"},
                      CasoValor{"FhUltimoMantenimiento", "ayer", "Ultima Visita"},
                      CasoValor{"HsMantenimiento", "9999999999", "Hs. para Mantenimiento"},
                      CasoValor{"HsSemanales", "12,5,3", "Hs. Semanales"},
                      CasoValor{"FhProximoMantenimiento", "32/13/2024", "Próximo mantenimiento"},
                      CasoValor{"FhUltimoMantenimientoEsp", "01/01/1500",
                                "Ultima Visita del mantenimiento completo"},
                      CasoValor{"HsMantenimientoEsp", "x1", "Hs. para Mantenimiento completo"},
                      CasoValor{"FhProximoMantenimientoEsp", "29/02/2023", "Próximo mantenimiento completo"},
                      CasoValor{"FechaNueva", "30/02/2025", "Fecha de agenda"},
                      CasoValor{"HoraNueva", "7:75", "Hora de agenda"},
                      CasoValor{"HsActuales", "-500", "Hs.Actuales"},
                      CasoValor{"HsSemanales", "-1", "Hs. Semanales"},
                      CasoValor{"HsMantenimientoEsp", "-0,5", "Hs. para Mantenimiento completo"}));

// The entry's number is the program's (its box is disabled), yet a number
// below zero is not written either.
using NumeroNegativoNovedadTest = PruebaNovedades;

TEST_F(NumeroNegativoNovedadTest, ANumberBelowZeroIsRefusedByName) {
    f->Id = QString::number(Filas("SELECT MIN(ID) FROM MV_AGENDANOVEDADES"));
    Abre();
    const int filas = Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES");
    Campo("Detalle").SetText(QStringLiteral("Con un número imposible"));
    Campo("Numero").SetText(QStringLiteral("-1"));
    dialogos->ExpectMsgBox(vbOK, QStringLiteral("\"Numero\" no puede ser negativo"));
    Pulsa(Qt::Key_F2);
    EXPECT_TRUE(dialogos->AllAnswered());
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES WHERE Numero < 0"), 0);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM MV_AGENDANOVEDADES"), filas);
}

}  // namespace
}  // namespace qz::test
