// The choice of a document book.
#include "NumeracionFixture.h"
#include "documents/ast.h"
#include "platform/services/Dialogs.h"

namespace qz::test {
namespace {

struct Pedido {
    QString tc{}, sucursal{}, numero = QStringLiteral("00000042"), letra{}, fecha{}, unegocio{},
                              hasta = QStringLiteral("99999999");
    bool permite = false;
};

class TalonariosTest : public NumeracionTest {
protected:
    void Pide(Pedido& p) {
        ast::Obtener_Nro_Comprobante_Contable(p.tc, p.sucursal, p.numero, p.letra, p.permite, p.fecha,
                                              p.unegocio, p.hasta);
    }
    // The books each statement sent since the last call reads, one list per statement.
    std::vector<QStringList> LibrosLeidos(int desde = 0) {
        std::vector<QStringList> libros;
        for (const QString& sql : Enviadas().mid(desde))
            libros.push_back(Lee(sql, QStringLiteral("TALONARIO")));
        return libros;
    }
};

using Libros = std::vector<QStringList>;

// Stored out of order and beside another type's book: the walk reads the
// type's books by number.
TEST_F(TalonariosTest, UsedUpBookGivesWayToTheNext) {
    Guarda({.codigo = "FC", .talonario = 2, .sucursal = "3", .ultimo = "7", .hasta = "100", .modifica = 1});
    Guarda({.codigo = "RM", .talonario = 3});
    Guarda({.codigo = "FC", .talonario = 1, .ultimo = "100", .hasta = "100"});
    Pedido p{.tc = "FC", .letra = "A"};
    Pide(p);
    EXPECT_EQ(p.sucursal, "0003");
    EXPECT_EQ(p.numero, "00000007");
    EXPECT_EQ(p.hasta, "00000100");
    EXPECT_EQ(p.letra, "A");
    EXPECT_TRUE(p.permite);
    EXPECT_EQ(ast::TalonarioEnUso, 2);
    Libros libros = LibrosLeidos();
    ASSERT_EQ(libros.size(), 2u);
    libros[0].sort();  // the first read only looks for any book, in no order
    EXPECT_EQ(libros, (Libros{{"1", "2"}, {"1", "2"}}));
}

TEST_F(TalonariosTest, AllBooksUsedUpSaysSoAndLeavesTheNumber) {
    Guarda({.codigo = "FC", .talonario = 1, .ultimo = "100", .hasta = "100"});
    Guarda({.codigo = "FC", .talonario = 2, .ultimo = "NULL", .hasta = "100"});
    ast::TalonarioEnUso = 9;
    boxes->ExpectMsgBox(vbOK);
    Pedido p{.tc = "FC", .sucursal = "0001", .letra = "A", .hasta = "00000050", .permite = true};
    Pide(p);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_EQ(boxes->Shown()[0].text,
              "Todos los talonarios del comprobante FC se encuentran utilizados, debe dar de alta un nuevo "
              "talonario para el comprobante FC");
    EXPECT_EQ(boxes->Shown()[0].style, vbOKOnly);
    EXPECT_EQ(boxes->Shown()[0].title, AppTitle());
    EXPECT_EQ(p.numero, "00000042");
    EXPECT_EQ(p.hasta, "00000050");
    EXPECT_TRUE(p.permite);
    EXPECT_EQ(ast::TalonarioEnUso, 9);
}

TEST_F(TalonariosTest, NullLimitIsUsedUpAndZeroOffersTheFirstNumber) {
    Guarda({.codigo = "RM", .talonario = 1, .ultimo = "3", .hasta = "NULL"});
    Guarda({.codigo = "RM", .talonario = 3, .ultimo = "0", .hasta = "9"});
    Pedido p{.tc = "RM", .letra = "A"};
    Pide(p);
    EXPECT_EQ(p.numero, "00000001");
    EXPECT_EQ(p.hasta, "00000009");
    EXPECT_EQ(ast::TalonarioEnUso, 3);
}

TEST_F(TalonariosTest, ExpiredBooksPassSilently) {
    Exec(
        "INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,LETRAS,A_SUC_DEFAULT,A_ULTIMO_NRO,A_NRO_HASTA,VENCEA) "
        "VALUES ('NP',1,'A',1,5,10,'01/03/2024')");
    ast::TalonarioEnUso = 4;
    Pedido p{.tc = "NP", .letra = "A", .fecha = "15/03/2024"};
    Pide(p);  // no box: an expired book is not used up
    EXPECT_EQ(p.numero, "00000042");
    EXPECT_EQ(ast::TalonarioEnUso, 4);
    p.fecha = "";
    Pide(p);
    EXPECT_EQ(p.numero, "00000005");
    EXPECT_EQ(ast::TalonarioEnUso, 1);
}

TEST_F(TalonariosTest, TypeWithoutBooksGivesOneOneX) {
    Pedido p{.tc = "ZZ", .sucursal = "0004", .letra = "B"};
    Pide(p);
    EXPECT_EQ(p.sucursal, "1");
    EXPECT_EQ(p.numero, "1");
    EXPECT_EQ(p.letra, "X");
    EXPECT_EQ(p.hasta, "99999999");
}

// A letter the book does not issue becomes the book's first letter, and
// stays so for the books after it.
TEST_F(TalonariosTest, LetterTheBookLacksBecomesItsFirst) {
    Guarda({.codigo = "FC", .talonario = 1, .letras = "A", .letra = "A", .ultimo = "9", .hasta = "9"});
    Guarda({.codigo = "FC", .talonario = 2, .letras = "A,B", .letra = "A", .ultimo = "4"});
    Pedido p{.tc = "FC", .letra = "B"};
    Pide(p);
    EXPECT_EQ(p.letra, "A");
    EXPECT_EQ(p.numero, "00000004");
    EXPECT_EQ(ast::TalonarioEnUso, 2);
}

TEST_F(TalonariosTest, StarredLetterChoosesTheBooksOfThatLetter) {
    Guarda({.codigo = "FC", .talonario = 1, .letras = "B", .letra = "B", .ultimo = "8"});
    Guarda({.codigo = "FC", .talonario = 2, .letras = "A", .letra = "A", .ultimo = "3"});
    Pedido p{.tc = "FC", .letra = "*A"};
    Pide(p);
    EXPECT_EQ(p.letra, "A");
    EXPECT_EQ(p.numero, "00000003");
    EXPECT_EQ(LibrosLeidos(), (Libros{{"2"}, {"2"}}));
    // A letter no book issues drops the condition: every book is walked.
    p = Pedido{.tc = "FC", .letra = "*C"};
    Pide(p);
    EXPECT_EQ(p.letra, "B");
    EXPECT_EQ(p.numero, "00000008");
    EXPECT_EQ(LibrosLeidos().back(), (QStringList{"1", "2"}));
}

TEST_F(TalonariosTest, WorkOrderWithoutBranchTakesTheUsersBranchAndLetter) {
    Exec("INSERT INTO TA_USUARIOS (NOMBRE,sucot,letot) VALUES ('tester','0002','X')");
    Guarda({.codigo = "OT",
            .talonario = 1,
            .letras = "X",
            .letra = "X",
            .sucursal = "1",
            .ultimo = "20",
            .aSucursal = "1"});
    Guarda({.codigo = "OT",
            .talonario = 2,
            .letras = "X",
            .letra = "X",
            .sucursal = "2",
            .ultimo = "30",
            .aSucursal = "2"});
    Pedido p{.tc = "OT", .letra = "*A"};
    Pide(p);
    EXPECT_EQ(p.sucursal, "0002");
    EXPECT_EQ(p.letra, "X");
    EXPECT_EQ(p.numero, "00000030");
    EXPECT_EQ(LibrosLeidos(1), (Libros{{"2"}, {"2"}}));  // after the user's read
}

TEST_F(TalonariosTest, BusinessUnitWithoutBooksFallsBackOnAnyUnit) {
    Guarda({.codigo = "FC", .talonario = 1, .ultimo = "6", .unegocio = "   1"});
    Pedido p{.tc = "FC", .sucursal = "*5", .letra = "A", .unegocio = "2"};
    Pide(p);
    EXPECT_EQ(p.numero, "00000006");
    EXPECT_EQ(LibrosLeidos(), (Libros{{}, {}, {"1"}}));
}

// A letter without columns of its own fails inside the walk: the error goes to
// the connection's error answer under the routine's name, and abort leaves.
TEST_F(TalonariosTest, FailureInTheWalkGoesToTheErrorAnswer) {
    Exec("INSERT INTO V_TA_CPTE (CODIGO,TALONARIO,LETRAS) VALUES ('FC',1,'Z')");
    boxes->ExpectMsgBox(vbAbort, "Z_ULTIMO_NRO");
    Pedido p{.tc = "FC", .letra = "A"};
    Pide(p);
    ASSERT_EQ(boxes->Shown().size(), 1u);
    EXPECT_TRUE(boxes->Shown()[0].title.contains("Obtener_Nro_Comprobante_Contable"));
    EXPECT_EQ(p.numero, "00000042");
    EXPECT_EQ(p.letra, "Z");
}

}  // namespace
}  // namespace qz::test
