#pragma once
// The program's raised error: what a trapped failure carries to its handler
// (number, description, source), like the runtime's error object.
#include <QString>
#include <exception>
#include <string>

namespace qz {

// Error numbers the program tests for or raises.
constexpr long kErrStatementRefused = static_cast<long>(0x80040E14);  // provider refused the statement
constexpr long kErrRowChanged = static_cast<long>(0x80040E38);        // row changed by another user meanwhile
constexpr long kErrCommitInDoubt = static_cast<long>(0x8004D016);     // a commit whose outcome is not known
constexpr long kErrObjectClosed = 3704;                               // operation on a closed object
constexpr long kErrWrongType = 3421;                                  // value of the wrong type for a field
constexpr long kErrNoCurrentRecord = 3021;                            // BOF or EOF
constexpr long kErrItemNotFound = 3265;                               // no field of that name or index
constexpr long kErrInvalidArgument = 5;                               // invalid procedure call or argument
constexpr long kErrOverflow = 6;                                      // number out of the type's range
constexpr long kErrOutOfMemory = 7;                                   // the process's memory ran out
constexpr long kErrDivisionByZero = 11;                               // a division by zero
constexpr long kErrTypeMismatch = 13;                                 // a text that is no date or number
constexpr long kErrObjectNotSet = 91;                                 // object variable not set
constexpr long kErrInvalidUseOfNull = 94;                             // Null where a value is needed
constexpr long kErrFileNotFound = 53;                                 // no file of that name
constexpr long kErrInvalidPropertyValue = 380;  // a control property given a value outside its range
// A commit the server stored whose session was lost right after it.
constexpr long kErrStoredSessionLost = static_cast<long>(0x8004D01C);

class VbError : public std::exception {
public:
    VbError(long number, QString description, QString source = {}, long nativeError = 0)
        : Number(number),
          Description(std::move(description)),
          Source(std::move(source)),
          NativeError(nativeError),
          what_(Description.toStdString()) {}
    const char* what() const noexcept override { return what_.c_str(); }

    long Number;
    QString Description;
    QString Source;
    long NativeError;

private:
    std::string what_;
};

// The runtime's own errors that the program raises, each with its one text.
inline VbError OverflowError(const QString& source) {
    return VbError(kErrOverflow, QStringLiteral("Desbordamiento"), source);
}
inline VbError DivisionByZeroError(const QString& source) {
    return VbError(kErrDivisionByZero, QStringLiteral("División por cero"), source);
}
inline VbError TypeMismatchError(const QString& source) {
    return VbError(kErrTypeMismatch, QStringLiteral("No coinciden los tipos"), source);
}
// An update or a save refused because the row is no longer as it was read:
// another user changed or deleted it meanwhile.
inline VbError RowChangedError(const QString& source) {
    return VbError(kErrRowChanged,
                   QStringLiteral("No se encuentra la fila para actualizar: otro usuario la modificó o la "
                                  "eliminó después de leerla. Algunos valores pueden haber cambiado."),
                   source);
}
inline VbError ObjectNotSetError(const QString& source) {
    return VbError(kErrObjectNotSet, QStringLiteral("Variable de objeto o de bloque With no establecida"),
                   source);
}
inline VbError InvalidUseOfNullError(const QString& source) {
    return VbError(kErrInvalidUseOfNull, QStringLiteral("Uso no válido de Null"), source);
}
inline VbError InvalidArgumentError(const QString& source = {}) {
    return VbError(kErrInvalidArgument, QStringLiteral("Llamada a procedimiento o argumento no válidos"),
                   source);
}
inline VbError InvalidPropertyValueError(const QString& source = {}) {
    return VbError(kErrInvalidPropertyValue, QStringLiteral("Valor de propiedad no válido"), source);
}
inline VbError ObjectClosedError(const QString& source) {
    return VbError(kErrObjectClosed, QStringLiteral("No se permite la operación si el objeto está cerrado."),
                   source);
}

}  // namespace qz
