#pragma once
// What the windows of the other operations, the fixed-asset credits and the withholdings share
// over the goods-note window: fields sized by their columns, codes checked against their tables
// with the name beside, and the codes every one of them carries.
#include <QVariantList>
#include <functional>

#include "frame/FormWindow.h"


namespace vexqz::outras {

class JanelaOutras : public FormWindow {
    Q_OBJECT
public:
    // The PIS/Pasep and Cofins tax situations (blank refused; the credit flag REPRCREDITO into
    // extra), the company's analytic account and its cost centre (blank accepted).
    enum class Codigo { SituacaoPis, SituacaoCofins, Conta, CentroCusto };

protected:
    explicit JanelaOutras(QWidget* parent) : FormWindow(parent) {}

    // A code checked against its table: blank is refused with branco (accepted, padded, when branco
    // is empty); padded to largura; unknown refused with ausente; the description (first column)
    // into descricao and the second column into extra.
    bool validaCodigo(QLineEdit* campo, QLabel* descricao, int largura, const QString& sql,
                      const QVariantList& params, const QString& branco, const QString& ausente,
                      QString* extra = nullptr);
    // The codes above, each with its table, its hint and its F2 list.
    bool validaCodigo(Codigo codigo, QLineEdit* campo, QLabel* descricao, QString* extra = nullptr);
    void registraCodigo(Codigo codigo, QLineEdit* campo, std::function<void()> enter);
    // One of those codes, then the focus to proximo.
    bool checkCodeAndMoveOn(Codigo codigo, QLineEdit* campo, QLabel* descricao, QWidget* proximo);
    // An amount (blank is zero) shown back with its decimals, then the focus to proximo.
    bool checkAmountAndMoveOn(QLineEdit* campo, QWidget* proximo, int decimais = 2);
    // A tax situation (SituacaoPis or SituacaoCofins) whose REPRCREDITO flag says whether it bears
    // a credit (into credito); then the focus to proximo.
    bool validaSituacao(Codigo codigo, QLineEdit* campo, QLabel* descricao, bool* credito, QWidget* proximo);
    // A choice answered by its rule (mensagem, empty when accepted): refused with the message, else
    // its caption marked (when given) and the focus to proximo (when given).
    bool validaEscolha(QWidget* campo, const QString& mensagem, QLabel* rotulo, QWidget* proximo);
    // A text field wide enough for colunas characters.
    QLineEdit* novoCampoColunas(const QString& nome, int largura, int colunas, bool numerico = false);
    // The same, not growing with the window.
    QLineEdit* novoCampoFixo(const QString& nome, int largura, int colunas, bool numerico = false);
    // A masked field as wide as the sample.
    MaskedEdit* novaMascara(const QString& nome, const QString& mascara, const QString& amostra);
};

}  // namespace vexqz::outras
