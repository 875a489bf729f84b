#pragma once
// The import window of acquisition documents of one kind: unit and period, the options the
// kind has (model 55 by nature range, the credit base, own and third-party documents), and the
// run of the kind's import with its closing messages.
#include <functional>

#include "sped/registers/documents/ImportacaoDocumentosPisCofins.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QCheckBox;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::docs {

struct ConfigImportacao {
    QString nome, titulo, dicaImportar, mensagemVazia, mensagemNaturezas;
    bool modelo55 = false, baseCredito = false, tiposNota = false;
    std::function<ResultadoImportacao(const ParametrosImportacao&, QWidget*)> importa;
};

class JanelaImportacaoDocumentos : public nfp::JanelaNfp {
    Q_OBJECT
public:
    explicit JanelaImportacaoDocumentos(ConfigImportacao config, QWidget* parent = nullptr);

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaBaseCredito();
    bool validaTudo();
    ParametrosImportacao parametros() const;
    void importa();
    void limpa();

    QLineEdit *txtUnidade, *txtNatOperInicial = nullptr, *txtNatOperFinal = nullptr, *txtCodBCCred = nullptr;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox *chkMod55 = nullptr, *chkPropria = nullptr, *chkTerceiros = nullptr;
    QLabel *lblDescUnidade, *lblDescCodBCCred = nullptr;
    QPushButton *cmdIncluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    ConfigImportacao m_cfg;
};

}  // namespace vexqz::docs
