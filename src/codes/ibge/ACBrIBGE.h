#pragma once
// The program's side of the IBGE municipality library (platform/IbgeLibrary.h): one object
// per user of the library, whose methods call the library's routines, fetch their text
// answers through the buffer protocol and turn a failed call into a raised ErroIBGE.
#include <QByteArray>
#include <QString>
#include <memory>
#include <stdexcept>

#include "common/Texto.h"

namespace vexqz {

// A failed library call: number = the library's (negative) status, source "ACBrIBGE",
// description = the library's last message. Conversion errors of the arguments carry the
// run-time numbers (13 type mismatch, 6 overflow).
class ErroIBGE : public std::runtime_error {
public:
    ErroIBGE(int numero, QString descricao, QString origem = QStringLiteral("ACBrIBGE"));
    int numero() const { return m_numero; }
    const QString& descricao() const { return m_descricao; }
    const QString& origem() const { return m_origem; }
    ErroExecucao erroExecucao() const;

private:
    int m_numero;
    QString m_descricao;
    QString m_origem;
};

class ACBrIBGE {
public:
    void InicializarLib(const QString& eArqConfig, const QString& eChaveCrypt);
    void FinalizarLib();
    void ConfigImportar(const QString& eArqConfig);
    QString ConfigExportar();
    void ConfigLer(const QString& eArqConfig);
    void ConfigGravar(const QString& eArqConfig);
    QString ConfigLerValor(const QString& eSessao, const QString& eChave);
    void ConfigGravarValor(const QString& eSessao, const QString& eChave, const QString& valor);
    QString Nome();
    QString Versao();
    QString BuscarPorCodigo(const QString& codMun);
    QString BuscarPorNome(const QString& cidade, const QString& UF, bool exata);
};

// ACBrIBGEUtils: a new object with the library initialised; an error of the
// initialisation reaches the caller and no object is made.
std::unique_ptr<ACBrIBGE> CriarIBGE(const QString& eArqConfig, const QString& eChaveCrypt);

namespace ACBrComum {
// The library is part of the program, so there is no search path to set; kept as the
// first step of every initialisation for its callers.
void DefinirCaminhoBiblioteca();
// The answer's bytes decoded as UTF-8.
QString ConverterDeUTF8(const QByteArray& bytes);
// True when the path names an existing folder.
bool ExistePasta(const QString& caminho);
}  // namespace ACBrComum

}  // namespace vexqz
