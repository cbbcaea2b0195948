// An emoji typed, or committed by an input method, into the last free places
// of a one-line box of the equipment master and of the daily entry: with one
// place left it is not typed, with two it goes in whole; GRABAR stores what
// the box shows, read back from the file.
#include <QInputMethodEvent>
#include <ostream>

#include "TresProgramas.h"

namespace qz::test {
namespace {

enum class Via { Tecla, Metodo };

struct CasoCaracter {
    CualPrograma programa;
    const char* campo;    // the box (DataField)
    int ancho;            // the column's length in the schema
    int libres;           // places left when the emoji comes
    Via via;              //
    const char* columna;  // the SELECT of the stored text
};

void PrintTo(const CasoCaracter& c, std::ostream* os) {
    *os << TresProgramasTest::NombrePrograma(c.programa) << " " << c.campo << " " << c.libres
        << (c.via == Via::Tecla ? " tecla" : " metodo");
}

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");

class CaracterAlLimiteTest : public TresProgramasTest, public ::testing::WithParamInterface<CasoCaracter> {
protected:
    // The box filled up to the places left, then the emoji as one key or one commit.
    void Llena(CampoTexto& caja) {
        const CasoCaracter& c = GetParam();
        caja.SetText(QString());
        Enfoca(caja);
        Escribe(QString(c.ancho - c.libres, u'x'));
        QWidget* foco = QApplication::focusWidget();
        if (c.via == Via::Tecla) {
            for (QTest::KeyAction k : {QTest::Press, QTest::Release})
                QTest::sendKeyEvent(k, foco, Qt::Key_unknown, kEmoji, Qt::NoModifier);
        } else {
            QInputMethodEvent compuesto;
            compuesto.setCommitString(kEmoji);
            QApplication::sendEvent(foco, &compuesto);
        }
        const QString esperado = QString(c.ancho - c.libres, u'x') + (c.libres >= 2 ? kEmoji : QString());
        EXPECT_EQ(caja.Text(), esperado);
    }
};

TEST_P(CaracterAlLimiteTest, TheEmojiGoesInWholeOrNotAndIsStoredAsShown) {
    const CasoCaracter& c = GetParam();
    if (c.programa == CualPrograma::Equipos) {
        frmMa_Equipos& f = Equipo(QStringLiteral("CMP-002"));
        CampoTexto& caja = f.Campo(QString::fromLatin1(c.campo));
        Llena(caja);
        const QString mostrado = caja.Text();
        Pulsa(Qt::Key_F10);
        EXPECT_TRUE(dialogos->Shown().empty());
        EXPECT_EQ(Guardado(QString::fromLatin1(c.columna)), mostrado);
        return;
    }
    frmMVDiarios& f = TresProgramasTest::Diarios();
    Enfoca(f.Campo("IdTarea"));
    Escribe(QStringLiteral("0002"));
    Pulsa(Qt::Key_Return);
    CampoTexto& caja = f.Campo(c.campo);
    Llena(caja);
    const QString mostrado = caja.Text();
    GrabaDiario(f);
    EXPECT_TRUE(dialogos->Shown().empty());
    EXPECT_EQ(Guardado(QString::fromLatin1(c.columna)), mostrado);
}

const char* const kModelo = "SELECT Modelo FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'";
const char* const kZona = "SELECT Zona FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'";
const char* const kDescripcion = "SELECT Descripcion FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'";
const char* const kDiario = "SELECT DESCRIPCION FROM V_MV_DIARIOS ORDER BY ID DESC";

INSTANTIATE_TEST_SUITE_P(
    Tabla, CaracterAlLimiteTest,
    ::testing::Values(CasoCaracter{CualPrograma::Equipos, "Modelo", 50, 1, Via::Tecla, kModelo},
                      CasoCaracter{CualPrograma::Equipos, "Modelo", 50, 2, Via::Tecla, kModelo},
                      CasoCaracter{CualPrograma::Equipos, "Zona", 50, 1, Via::Metodo, kZona},
                      CasoCaracter{CualPrograma::Equipos, "Descripcion", 150, 1, Via::Tecla, kDescripcion},
                      CasoCaracter{CualPrograma::Equipos, "Descripcion", 150, 2, Via::Metodo, kDescripcion},
                      CasoCaracter{CualPrograma::Diarios, "Descripcion", 100, 1, Via::Metodo, kDiario},
                      CasoCaracter{CualPrograma::Diarios, "Descripcion", 100, 2, Via::Tecla, kDiario}));

}  // namespace
}  // namespace qz::test
