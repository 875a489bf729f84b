#pragma once
// The IN86 checks of the other registers (accounting entries and balances, foreign trade, stock,
// inputs per product, inventory, fixed assets, participants, titles, payroll).
#include "checks/in86/In86CheckWindow.h"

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

class frmConQZCTBLanc : public In86CheckWindow {
public:
    explicit frmConQZCTBLanc(QWidget* parent = nullptr) : In86CheckWindow(definicaoCTBLanc(), parent) {}
};

class frmConQZCTBSald : public In86CheckWindow {
public:
    explicit frmConQZCTBSald(QWidget* parent = nullptr) : In86CheckWindow(definicaoCTBSald(), parent) {}
};
class frmConQZEst : public In86CheckWindow {
public:
    explicit frmConQZEst(QWidget* parent = nullptr) : In86CheckWindow(definicaoEstEst(), parent) {}
};
class frmConQZPATBens : public In86CheckWindow {
public:
    explicit frmConQZPATBens(QWidget* parent = nullptr) : In86CheckWindow(definicaoPatBens(), parent) {}
};

class frmConQZExp : public In86CheckWindow {
public:
    explicit frmConQZExp(QWidget* parent = nullptr) : In86CheckWindow(definicaoCexExp(), parent) {}
};
class frmConQZImp : public In86CheckWindow {
public:
    explicit frmConQZImp(QWidget* parent = nullptr) : In86CheckWindow(definicaoCexImp(), parent) {}
};
class frmConQZPro : public In86CheckWindow {
public:
    explicit frmConQZPro(QWidget* parent = nullptr) : In86CheckWindow(definicaoEstPro(), parent) {}
};
class frmConQZInv : public In86CheckWindow {
public:
    explicit frmConQZInv(QWidget* parent = nullptr) : In86CheckWindow(definicaoEstInv(), parent) {}
};
class frmConQZTEmp : public In86CheckWindow {
public:
    explicit frmConQZTEmp(QWidget* parent = nullptr) : In86CheckWindow(definicaoTEmp(), parent) {}
};
class frmConQZTituCP : public In86CheckWindow {
public:
    explicit frmConQZTituCP(QWidget* parent = nullptr) : In86CheckWindow(definicaoTitulos(true), parent) {}
};
class frmConQZTituCR : public In86CheckWindow {
public:
    explicit frmConQZTituCR(QWidget* parent = nullptr) : In86CheckWindow(definicaoTitulos(false), parent) {}
};
class frmConQZFolFPag : public In86CheckWindow {
public:
    explicit frmConQZFolFPag(QWidget* parent = nullptr) : In86CheckWindow(definicaoFolha(), parent) {}
};

}  // namespace vexqz::checks
