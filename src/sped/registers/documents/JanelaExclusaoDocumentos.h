#pragma once
// The batch delete of acquisition documents of one kind: the selection of ExclusaoLoteDocumentos
// typed in, counted, confirmed, and each document deleted with its rows in its own transaction.
#include "sped/registers/documents/ExclusaoLoteDocumentos.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"

class QCheckBox;

namespace vexqz {
class MaskedEdit;
}

namespace vexqz::docs {

class JanelaExclusaoDocumentos : public nfp::JanelaNfp {
    Q_OBJECT
public:
    JanelaExclusaoDocumentos(const Modulo& modulo, const QString& nome, const QString& titulo,
                             const QString& dicaExcluir, QWidget* parent = nullptr);

    bool validaUnidade();
    bool validaInicial();
    bool validaFinal();
    bool validaTipoData();
    bool validaTudo();
    FiltroExclusao filtro() const;
    void exclui();
    void limpa();

    QLineEdit *txtUnidade, *txtCodigoInicial, *txtCodigoFinal, *txtCodigoSecInicial, *txtCodigoSecFinal,
        *txtCodigoTerInicial, *txtCodigoTerFinal;
    MaskedEdit *txtInicial, *txtFinal;
    QCheckBox *chkEmissao, *chkEntrada, *chkNFEntrada = nullptr, *chkNFSaida = nullptr, *chkCancelado;
    QLabel *lblDescUnidade, *lblData;
    QPushButton *cmdExcluir, *cmdLimpar, *cmdFim;

protected:
    void focoRecebido(QWidget* campo) override;

private:
    const Modulo& m_modulo;
};

}  // namespace vexqz::docs
