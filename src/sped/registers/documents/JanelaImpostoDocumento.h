#pragma once
// The PIS/Pasep or Cofins rows of an acquisition document: one window configured by tax
// (table, columns, code table, texts) and by what keys the rows (the tax situation, or the
// freight nature with the tax situation as a field), with the kind's sum check against the
// document's totals when it has one.
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "sped/registers/notedetail/DocumentDetailWindow.h"

class QComboBox;

namespace vexqz::docs {

// The locked document header of the tax and process windows of a kind of document, and their
// button row.
DetailHeaderLayout cabecalhoDocumento(const Modulo& modulo);

class JanelaImpostoDocumento : public DocumentDetailWindow {
    Q_OBJECT
public:
    JanelaImpostoDocumento(const Modulo& modulo, bool pis, QWidget* parent = nullptr);

    void preencheDaGrade(const QStringList& celulas) override;
    QLineEdit* campoChave() const override;
    bool validaTudo() override;

    bool validaCst();
    bool validaBaseCredito();
    bool validaTotal();
    bool validaAliquota();
    bool validaBase();
    bool validaValor();
    bool validaConta();

    QComboBox* txtIndNatFrete = nullptr;  // the key of the transport rows
    QLineEdit *txtSTrib, *txtCodBCCred, *txtValorTotalMerc, *txtPerc, *txtBC, *txtValor, *txtCodigoConta;
    QLabel *lblSTrib, *lblDescSTrib, *lblDescCodBCCred, *txtDescricaoConta, *lblIndNatFrete = nullptr;

protected:
    const DocumentTable& tabelaDetalhe() const override { return *m_imposto.tabela; }
    QLabel* rotuloChave() const override { return m_modulo.chaveNatureza ? lblIndNatFrete : lblSTrib; }
    QWidget* proximoAposChave() const override;
    QString wrapAnterior() const override { return m_modulo.chaveNatureza ? QStringLiteral("Z") : QStringLiteral("ZZ"); }
    QString wrapProximo() const override { return m_modulo.chaveNatureza ? QStringLiteral(" ") : QStringLiteral("  "); }
    // The freight natures stop at either end.
    bool voltaNaNavegacao() const override { return !m_modulo.chaveNatureza; }
    std::optional<QString> normalizaChave() override;
    QString chaveDeNavegacao() override;
    bool verificaChave(const QString& chave) override;
    void mostraRegistro(const QSqlRecord& r) override;
    void mostraChave(const QString& armazenada) override;
    QVariantList valores() const override;
    void limpaCampos() override;
    void verificaFim() override;
    void focoRecebido(QWidget* campo) override;

private:
    bool verificaSituacao();
    bool excedeTotais(const QString& chaveSoma, Valor valor);
    bool validaQuantia(QLineEdit* campo, bool zeroRecusado);
    QString chaveLinha() const;

    const Modulo& m_modulo;
    const Imposto& m_imposto;
    bool m_exigeBaseCredito = false;
};

}  // namespace vexqz::docs
