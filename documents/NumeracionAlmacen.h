#pragma once
// Storage of document books and numbers: the books of a type (V_TA_CPTE, and
// the suite's TA_Comprobantes), the stored keys a proposed number is checked
// against and the control rows of used numbers (V_MV_CTROL_CPTE). The lists
// are opened on the connection it is given for the numbering to walk; the
// statements of a document's save are handed back as text, never run.
#include <QString>
#include <cstdint>

#include "platform/data/Ado.h"

namespace qz {

class ClsConexion;

// How the books of a type are narrowed: not at all, to those whose LETRAS
// hold a letter, or to those of a default branch (A_SUC_DEFAULT).
struct FiltroLibros {
    enum class Por { Nada, Letra, Sucursal };
    Por por = Por::Nada;
    QString valor;
};

// The UPDATE that records `numero` (checked by the caller to be a whole
// number) as the book's last number of the letter. The suite's books write
// " AND TALONARIO =" where V_TA_CPTE's write " AND TALONARIO=".
QString SentenciaUltimoNumero(const ClsConexion& cn, const QString& letra, const QString& numero,
                              const QString& tc, std::int16_t talonario, bool libroDeLaSuite);
// The control row of a saved document's number (branch at 4 digits, number
// at 8, code and letter as given), between line breaks.
QString SentenciaControlNumero(const ClsConexion& cn, const QString& codigo, const QString& sucursal,
                               const QString& numero, const QString& letra);

class NumeracionAlmacen {
public:
    explicit NumeracionAlmacen(ClsConexion& conexion) : conexion_(conexion) {}

    // The books of a type code (read-only lists): narrowed by the filter, in
    // the database's order; narrowed and of a business unit (when one is
    // given, at width 4) in book order; or all of them in book order.
    void AbreLibrosFiltrados(const QString& codigo, const FiltroLibros& filtro, ado::RecordsetPtr& rs);
    void AbreLibrosEnOrden(const QString& codigo, const FiltroLibros& filtro, const QString& unegocio,
                           ado::RecordsetPtr& rs);
    void AbreLibrosDelTipo(const QString& codigo, ado::RecordsetPtr& rs);
    // The books whose default branch of the letter `L` (a single checked
    // letter: it names the column) is the branch, read as a number.
    void AbreLibrosDeSucursal(const QString& codigo, const QString& L, const QString& sucursal,
                              ado::RecordsetPtr& rs);
    // One book by its number, read-only.
    void AbreLibro(const QString& codigo, std::int16_t talonario, ado::RecordsetPtr& rs);
    // Every book of a type, read-only, unordered.
    void AbreTipo(const QString& codigo, ado::RecordsetPtr& rs);
    // One book opened for writing its number: of V_TA_CPTE, or of the suite's
    // table by system.
    void AbreLibroEditable(const QString& codigo, std::int16_t talonario, ado::RecordsetPtr& rs);
    void AbreLibroSuiteEditable(const QString& codigo, const QString& sistema, std::int16_t talonario,
                                ado::RecordsetPtr& rs);
    // Whether the type's EXTERNO (V_TA_CPTE) reads true: its numbers come from outside.
    bool EsExterno(const QString& tc);

    // The stored rows of `tabla` (a document table) with the type and key.
    void AbreComprobanteGuardado(const QString& tabla, const QString& tc, const QString& clave,
                                 ado::RecordsetPtr& rs);
    // The largest stored key of `tabla` for the type, branch and letter, as "ULTIMO".
    void AbreUltimaClave(const QString& tabla, const QString& tc, const QString& sucursal,
                         const QString& letra, ado::RecordsetPtr& rs);
    // The largest purchase order number below the reserved "99999999", as "ULTIMO".
    void AbreUltimoNumeroOC(const QString& tc, const QString& sucursal, const QString& letra,
                            ado::RecordsetPtr& rs);
    // Deletes the control row of a number, at once.
    void BorraControl(const QString& tc, const QString& sucursal, const QString& numero,
                      const QString& letra);

private:
    void Abre(const QString& sql, ado::RecordsetPtr& rs);
    void AbreEditable(const QString& sql, ado::RecordsetPtr& rs);

    ClsConexion& conexion_;
};

}  // namespace qz
