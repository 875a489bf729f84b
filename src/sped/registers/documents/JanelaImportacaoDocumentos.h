#pragma once
// The import window of acquisition documents of one kind: unit and period, the options the
// kind has (model 55 by nature range, the credit base, own and third-party documents), and the
// run of the kind's import with its closing messages.
#include <functional>

#include "sped/registers/documents/ImportacaoDocumentosPisCofins.h"
#include "sped/registers/documents/JanelaImportacaoPeriodo.h"

class QCheckBox;

namespace vexqz::docs {

struct ConfigImportacao {
    QString nome, titulo, dicaImportar, mensagemVazia, mensagemNaturezas;
    bool modelo55 = false, baseCredito = false, tiposNota = false;
    QString datas = QStringLiteral("entrada");  // what the period's dates are, in their hints and messages
    std::function<ResultadoImportacao(const ParametrosImportacao&, QWidget*)> importa;
};

class JanelaImportacaoDocumentos : public JanelaImportacaoPeriodo {
    Q_OBJECT
public:
    explicit JanelaImportacaoDocumentos(ConfigImportacao config, QWidget* parent = nullptr);

    bool validaBaseCredito();
    bool validaTudo() override;
    ParametrosImportacao parametros() const;
    void importa();
    void limpa() override;

    QLineEdit *txtNatOperInicial = nullptr, *txtNatOperFinal = nullptr, *txtCodBCCred = nullptr;
    QCheckBox *chkMod55 = nullptr, *chkPropria = nullptr, *chkTerceiros = nullptr;
    QLabel* lblDescCodBCCred = nullptr;

protected:
    void importaPeloBotao() override { importa(); }

private:
    ConfigImportacao m_cfg;
};

}  // namespace vexqz::docs
