#pragma once
// The service lines of one Reinf service document (opened only from the documents window,
// which hands over the document's key): one line per service code of the code table, with
// the retention base, the retentions and the amounts of special services.
#include <QList>
#include <QSqlRecord>
#include <optional>

#include "reinf/ReinfWindow.h"

namespace vexqz {

class frmMovQZRNfsIt : public reinf::ReinfWindow {
    Q_OBJECT
public:
    explicit frmMovQZRNfsIt(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Cadastro de Itens de Notas Fiscais de Serviço"); }

    // The document's key (company, unit, kind, provider, number, series) and names.
    void defineNota(const QVariantList& chave, const QString& nomeUnidade, const QString& nomePrestador);
    // Columns 0 to 10 of a row of the documents window's line grid.
    void preencheDaGrade(const QStringList& celulas);

    bool validaServico();
    bool validaValor(int indice);
    bool ValidaCampos();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }
    void MostraRegistro(const QSqlRecord& r);

    QLineEdit *txtUnidade, *xTipoNota, *txtCnpjPrestador, *txtNumeroNota, *txtSerie, *txtMercadoria;
    QLabel *lblDescUnidade, *lblNomeCnpjPrestador, *lblMercadoria, *lblDescriçãoMercadoria;
    QList<QLineEdit*> valores;  // txtValorBaseRet .. txtValorNRetAdic, in the table's order

protected:
    void focoRecebido(QWidget* campo) override;
    void recarregaLinha() override;
    QWidget* fieldAfterKey() const override { return valores.first(); }

private:
    void navega(bool proximo);
    void grava(bool inclusao);
    QVariantList chaveLinha() const;
    QVariantList valoresLinha() const;

    QVariantList m_nota;
    QString m_codigoValidado;  // the code the maintenance buttons stand for
};

}  // namespace vexqz
