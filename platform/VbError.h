#pragma once
// The program's raised error: what a trapped failure carries to its handler
// (number, description, source), like the runtime's error object.
#include <QString>
#include <exception>
#include <string>

namespace qz {

// Error numbers the program tests for.
constexpr long kErrStatementRefused = static_cast<long>(0x80040E14);  // provider refused the statement
constexpr long kErrObjectClosed = 3704;                               // operation on a closed object
constexpr long kErrWrongType = 3421;                                  // value of the wrong type
constexpr long kErrNoCurrentRecord = 3021;                            // BOF or EOF
constexpr long kErrItemNotFound = 3265;                               // no field of that name or index
constexpr long kErrInvalidArgument = 5;                               // invalid procedure call or argument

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

}  // namespace qz
