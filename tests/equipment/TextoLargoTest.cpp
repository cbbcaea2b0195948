// A text longer than its column, typed into the free-text boxes of the three
// programs as a user types it: a box, of one line or of several, stops
// taking characters at the column's length (from the schema) and the save
// stores them; any other (a step cell, the assignee's list) is refused
// before anything is written, by the field's name and the column's length.
#include <QComboBox>
#include <ostream>

#include "TresProgramas.h"
#include "platform/controls/FlexGrid.h"

namespace qz::test {
namespace {

struct CasoLargo {
    CualPrograma programa;
    const char* campo;    // the box (DataField); "cboUsuarios" the assignee, "Celda" a step cell
    int escritos;         // characters typed
    int ancho;            // the column's length in the schema
    const char* nombre;   // the refusal names it so; nullptr: typing stops at the length
    const char* columna;  // the SELECT of the stored text's length, or of the rows a refusal leaves
};

void PrintTo(const CasoLargo& c, std::ostream* os) {
    *os << TresProgramasTest::NombrePrograma(c.programa) << " " << c.campo;
}

class TextoLargoTest : public TresProgramasTest, public ::testing::WithParamInterface<CasoLargo> {
protected:
    QString Largo() const { return QString(GetParam().escritos, u'x'); }

    // Typed into the box; what it holds afterwards.
    QString Teclea(QWidget& caja) {
        Enfoca(caja);
        Escribe(Largo());
        auto* campo = qobject_cast<CampoTexto*>(&caja);
        return campo ? campo->Text() : QString();
    }

    // The save and what it leaves: stored at the length typing stopped at, or
    // refused by name with nothing written and the focus on the field.
    void Graba(const std::function<void()>& graba, QWidget& caja) {
        const CasoLargo& c = GetParam();
        const QString antes = Guardado(QString::fromLatin1(c.columna));
        if (c.nombre)
            dialogos->ExpectMsgBox(vbOK,
                                   QStringLiteral("El campo \"%1\" admite hasta %2 caracteres y tiene %3")
                                       .arg(QString::fromUtf8(c.nombre))
                                       .arg(c.ancho)
                                       .arg(c.escritos));
        graba();
        EXPECT_TRUE(dialogos->AllAnswered()) << "no refusal";
        if (!c.nombre) {
            EXPECT_EQ(Guardado(QString::fromLatin1(c.columna)), QString::number(c.ancho));
            return;
        }
        EXPECT_EQ(Guardado(QString::fromLatin1(c.columna)), antes) << "something was written";
        Activa(*caja.window());
        EXPECT_EQ(caja.window()->focusWidget(), Receptor(caja));
    }

    void Programas() {
        FrmProgramaMantenimiento& f = Programa1();
        if (QLatin1String(GetParam().campo) == QLatin1String("Celda")) {
            // Line 1's "Mantenimiento", reached with the arrows; typing opens its edit box.
            f.MSFlexGrid1->setFocus();
            f.MSFlexGrid1->SetRow(1);
            f.MSFlexGrid1->SetCol(3);
            Escribe(Largo());
            Graba([] { Pulsa(Qt::Key_F10); }, *f.MSFlexGrid1);
            return;
        }
        CampoTexto& caja = CajaPrograma(f, GetParam().campo);
        caja.selectAll();
        EXPECT_EQ(Teclea(caja).size(), GetParam().ancho) << "typing went on";
        Graba([] { Pulsa(Qt::Key_F10); }, caja);
    }
    void Equipos() {
        frmMa_Equipos& f = Equipo(QStringLiteral("CMP-002"));
        CampoTexto& caja = f.Campo(QString::fromLatin1(GetParam().campo));
        caja.SetText(QString());
        const QString queda = Teclea(caja);
        if (!GetParam().nombre) {
            EXPECT_EQ(queda.size(), GetParam().ancho) << "typing went on";
        }
        Graba([] { Pulsa(Qt::Key_F10); }, caja);
    }
    // A server's user table may hold longer names than the incidents' columns:
    // here one of 300 characters, chosen in the list with End.
    void Novedades() {
        frmMa_Equipos& equipos = Equipo(QStringLiteral("CMP-001"));
        gConexion().EjecutarSQL(
            QStringLiteral("DROP TABLE TA_USUARIOS;"
                           "CREATE TABLE TA_USUARIOS (NOMBRE NVARCHAR(400) NOT NULL PRIMARY KEY, "
                           "DESCRIPCION NVARCHAR(100) NULL, UNEGOCIO NVARCHAR(4) NULL, ESGRUPO BIT NULL);"
                           "INSERT INTO TA_USUARIOS (NOMBRE, ESGRUPO) VALUES ('demo', 0), ('%1', 0)")
                .arg(QString(GetParam().escritos, u'z')));
        AbreNovedad(
            equipos,
            [this](FrmNovedades& f) {
                QComboBox& lista = *f.Controles().cboUsuarios;
                Enfoca(lista);
                Pulsa(Qt::Key_End);
                ASSERT_EQ(lista.currentText().size(), GetParam().escritos);
                Graba([&f] { GrabaNovedad(f); }, lista);
            },
            vbYes);
    }
    // The task first: its check writes the task's own description.
    void Diarios() {
        frmMVDiarios& f = TresProgramasTest::Diarios();
        Enfoca(f.Campo("IdTarea"));
        Escribe(QStringLiteral("0002"));
        Pulsa(Qt::Key_Return);
        CampoTexto& caja = f.Campo(GetParam().campo);
        caja.SetText(QString());
        EXPECT_EQ(Teclea(caja).size(), GetParam().ancho) << "typing went on";
        Graba([&f] { GrabaDiario(f); }, caja);
    }
};

TEST_P(TextoLargoTest, TypingStopsAtTheColumnOrTheSaveRefusesItByName) {
    switch (GetParam().programa) {
        case CualPrograma::Programas:
            Programas();
            break;
        case CualPrograma::Equipos:
            Equipos();
            break;
        case CualPrograma::Novedades:
            Novedades();
            break;
        case CualPrograma::Diarios:
            Diarios();
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, TextoLargoTest,
    ::testing::Values(
        CasoLargo{CualPrograma::Novedades, "cboUsuarios", 300, 50, "Asignado a",
                  "SELECT COUNT(*) FROM MV_AGENDANOVEDADES"},
        CasoLargo{CualPrograma::Equipos, "Ubicacion", 200, 150, nullptr,
                  "SELECT LENGTH(Ubicacion) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoLargo{CualPrograma::Equipos, "Descripcion", 200, 150, nullptr,
                  "SELECT LENGTH(Descripcion) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoLargo{CualPrograma::Equipos, "Modelo", 80, 50, nullptr,
                  "SELECT LENGTH(Modelo) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoLargo{CualPrograma::Equipos, "Zona", 80, 50, nullptr,
                  "SELECT LENGTH(Zona) FROM V_MA_MANTENIMIENTOS WHERE Codigo = 'CMP-002'"},
        CasoLargo{CualPrograma::Programas, "Desc", 150, 100, nullptr,
                  "SELECT LENGTH(Descripcion) FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND "
                  "Secuencia = 1"},
        CasoLargo{
            CualPrograma::Programas, "Valor", 120, 100, nullptr,
            "SELECT LENGTH(Valor) FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoLargo{
            CualPrograma::Programas, "Celda", 130, 100, "Mantenimiento (línea 1)",
            "SELECT Mantenimiento FROM MA_PROGRAMACION_MANTENIMIENTO WHERE Codigo = 1 AND Secuencia = 1"},
        CasoLargo{CualPrograma::Diarios, "Descripcion", 150, 100, nullptr,
                  "SELECT LENGTH(DESCRIPCION) FROM V_MV_DIARIOS ORDER BY ID DESC"}));

}  // namespace
}  // namespace qz::test
