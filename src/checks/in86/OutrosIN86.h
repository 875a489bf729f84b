#pragma once
// The IN86 checks of the other registers (accounting entries and balances, foreign trade, stock,
// inputs per product, inventory, fixed assets, participants, titles, payroll).
#include "checks/in86/ConferenciaIN86.h"

namespace vexqz::checks {

DefinicaoIN86 definicaoCTBLanc();
DefinicaoIN86 definicaoCTBSald();
// The arithmetic of a monthly balance in cents: "" or its faults joined (each with its leading blank).
QString mensagemSaldo(const QVariant& valorInicial, const QString& sinalInicial, const QVariant& debito,
                      const QVariant& credito, const QVariant& valorFinal, const QString& sinalFinal);
DefinicaoIN86 definicaoEstEst();
// A stock movement's unit cost against its total value and quantity, at four decimals.
QString mensagemCustoUnitario(const QVariant& custoUnitario, const QVariant& valorTotal, const QVariant& quantidade);
DefinicaoIN86 definicaoPatBens();
QString mensagemNaturezaBem(const QString& natureza);
DefinicaoIN86 definicaoCexExp();
DefinicaoIN86 definicaoCexImp();
DefinicaoIN86 definicaoEstPro();
DefinicaoIN86 definicaoEstInv();
// The stock situation as the inventory report prints it ("" for an invalid code).
QString situacaoEstoque(const QString& codigo);
DefinicaoIN86 definicaoTEmp();
// Payables (pagar) or receivables.
DefinicaoIN86 definicaoTitulos(bool pagar);
QString mensagemTipoOperacao(const QString& tipo, bool pagar);
DefinicaoIN86 definicaoFolha();
// The row faults of a payroll line, joined.
QString mensagemFolha(const QString& tipoFolha, const QString& indicadorPD, const QString& indicadorIRRF);
// A participant's CNPJ/CPF and CEP as the participant check shows them.
QString cnpjCpfParticipante(const QString& valor);
QString cepParticipante(const QString& cep);

class frmConQZCTBLanc : public JanelaIN86 {
public:
    explicit frmConQZCTBLanc(QWidget* parent = nullptr) : JanelaIN86(definicaoCTBLanc(), parent) {}
};

class frmConQZCTBSald : public JanelaIN86 {
public:
    explicit frmConQZCTBSald(QWidget* parent = nullptr) : JanelaIN86(definicaoCTBSald(), parent) {}
};
class frmConQZEst : public JanelaIN86 {
public:
    explicit frmConQZEst(QWidget* parent = nullptr) : JanelaIN86(definicaoEstEst(), parent) {}
};
class frmConQZPATBens : public JanelaIN86 {
public:
    explicit frmConQZPATBens(QWidget* parent = nullptr) : JanelaIN86(definicaoPatBens(), parent) {}
};

class frmConQZExp : public JanelaIN86 {
public:
    explicit frmConQZExp(QWidget* parent = nullptr) : JanelaIN86(definicaoCexExp(), parent) {}
};
class frmConQZImp : public JanelaIN86 {
public:
    explicit frmConQZImp(QWidget* parent = nullptr) : JanelaIN86(definicaoCexImp(), parent) {}
};
class frmConQZPro : public JanelaIN86 {
public:
    explicit frmConQZPro(QWidget* parent = nullptr) : JanelaIN86(definicaoEstPro(), parent) {}
};
class frmConQZInv : public JanelaIN86 {
public:
    explicit frmConQZInv(QWidget* parent = nullptr) : JanelaIN86(definicaoEstInv(), parent) {}
};
class frmConQZTEmp : public JanelaIN86 {
public:
    explicit frmConQZTEmp(QWidget* parent = nullptr) : JanelaIN86(definicaoTEmp(), parent) {}
};
class frmConQZTituCP : public JanelaIN86 {
public:
    explicit frmConQZTituCP(QWidget* parent = nullptr) : JanelaIN86(definicaoTitulos(true), parent) {}
};
class frmConQZTituCR : public JanelaIN86 {
public:
    explicit frmConQZTituCR(QWidget* parent = nullptr) : JanelaIN86(definicaoTitulos(false), parent) {}
};
class frmConQZFolFPag : public JanelaIN86 {
public:
    explicit frmConQZFolFPag(QWidget* parent = nullptr) : JanelaIN86(definicaoFolha(), parent) {}
};

}  // namespace vexqz::checks
