#pragma once
// The processes (or concession acts) an other operation refers to (record F111): the
// operation's key shown locked, the process number and its origin; include, change, delete
// and browse within the operation, and the return to the operation window however it ends.
#include <QSqlRecord>

#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "sped/registers/other/OtherOperationGateway.h"

class QComboBox;

namespace vexqz {

class MaskedEdit;

class frmMovQZSOutDccP : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit frmMovQZSOutDccP(QWidget* parent = nullptr);
    static QString titulo() { return QStringLiteral("Informação Complementar - Processo Referenciado"); }

    void defineOperacao(const OtherOperationKey& chave, const QString& descUnidade, const QString& textoIndOper,
                        const QString& descParticipante, const QString& descMercadoria, const QString& dataDdmmyyyy);
    void preencheDaGrade(const QString& numero, const QString& origem);
    OtherOperationKey chave() const { return m_chave; }

    bool validaNumero();
    bool validaOrigem();
    bool validaTudo();
    void inclui();
    void altera();
    void exclui();
    void limpa();
    void anterior() { navega(false); }
    void proximo() { navega(true); }

    QLineEdit *txtUnidade, *txtCodParticipante, *txtMercadoria, *txtNumeroProc;
    MaskedEdit* txtDataOper;
    QLabel *lblDescUnidade, *txtIndOper, *xIndOper, *lblDescricaoParticipante, *lblDescricaoMercadoria, *lblNumeroProc;
    QComboBox* txtOrigem;
    QPushButton *cmdAnterior, *cmdProximo, *cmdIncluir, *cmdExcluir, *cmdAlterar, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    void navega(bool proximo);
    void mostra(const QSqlRecord& r);
    void desabilitaManutencao();
    void botoesLimparFim(bool habilita);

    OtherOperationKey m_chave;
    QString m_origem;
};

}  // namespace vexqz
