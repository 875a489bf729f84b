#include "sped/registers/goodsnotes/NfpDetalhe.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "shell/WindowRegistry.h"
#include "frame/document/DocumentTable.h"

namespace vexqz {

NfpDetalhe::NfpDetalhe(QWidget* parent) : JanelaNfp(parent) {
    auto* raiz = new QVBoxLayout(this);
    auto* nota = new QGridLayout;
    raiz->addLayout(nota);
    auto travado = [this](const QString& nome, int largura) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (largura + 2) + 8);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    txtUnidade = travado(QStringLiteral("txtUnidade"), 8);
    txtCodParticipante = travado(QStringLiteral("txtCodParticipante"), 14);
    txtTipoDocumento = travado(QStringLiteral("txtTipoDocumento"), 2);
    txtNumeroNota = travado(QStringLiteral("txtNumeroNota"), 9);
    txtSerie = travado(QStringLiteral("txtSerie"), 3);
    xTipoNota = novoCampo(QStringLiteral("xTipoNota"), 1);
    xTipoNota->hide();
    xSitDocumento = novoCampo(QStringLiteral("xSitDocumento"), 2);
    xSitDocumento->hide();
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblDescParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    lblDescTipoDocumento = novaDescricao(QStringLiteral("lblDescTipoDocumento"));
    nota->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    nota->addWidget(txtUnidade, 0, 1);
    nota->addWidget(lblDescUnidade, 0, 2);
    nota->addWidget(novoRotulo(QStringLiteral("lblTipoDocumento"), QStringLiteral("Modelo do Documento")), 0, 3);
    nota->addWidget(txtTipoDocumento, 0, 4);
    nota->addWidget(lblDescTipoDocumento, 0, 5, 1, 3);
    nota->addWidget(novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante")), 1, 0);
    nota->addWidget(txtCodParticipante, 1, 1);
    nota->addWidget(lblDescParticipante, 1, 2);
    nota->addWidget(novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Número da NF")), 1, 3);
    nota->addWidget(txtNumeroNota, 1, 4);
    nota->addWidget(novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série")), 1, 5, Qt::AlignRight);
    nota->addWidget(txtSerie, 1, 6);
    nota->setColumnStretch(2, 1);
    nota->setColumnStretch(7, 1);
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(linha);
    corpo = new QGridLayout;
    raiz->addLayout(corpo);
    raiz->addStretch(1);

    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Incluir"));
    cmdExcluir = novoBotao(QStringLiteral("cmdExcluir"), QStringLiteral("&Excluir"));
    cmdAlterar = novoBotao(QStringLiteral("cmdAlterar"), QStringLiteral("&Alterar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    cmdAnterior = novoBotao(QStringLiteral("cmdAnterior"), QStringLiteral("&Anterior"));
    cmdProximo = novoBotao(QStringLiteral("cmdPróximo"), QStringLiteral("&Próximo"));
    auto* botoes = new QHBoxLayout;
    // In the order of every register window.
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim, cmdAnterior, cmdProximo})
        botoes->addWidget(b);
    raiz->addLayout(botoes);
    novoComentario(raiz);

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fim(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    desabilitaManutencao();
}

void NfpDetalhe::montaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir) {
    registraBotao(cmdIncluir, dicaIncluir);
    registraBotao(cmdAlterar, dicaAlterar);
    registraBotao(cmdExcluir, dicaExcluir);
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
}

void NfpDetalhe::defineNota(const ChaveNota& chave, const QString& descUnidade, const QString& descParticipante,
                            const QString& descModelo, const QString& situacao) {
    m_chave = chave;
    txtUnidade->setText(chave.unidade);
    lblDescUnidade->setText(descUnidade);
    xTipoNota->setText(chave.tipoNota);
    txtCodParticipante->setText(chave.participante);
    lblDescParticipante->setText(descParticipante);
    txtTipoDocumento->setText(chave.modelo);
    lblDescTipoDocumento->setText(descModelo);
    txtNumeroNota->setText(chave.numero);
    txtSerie->setText(chave.serie);
    xSitDocumento->setText(situacao);
}

void NfpDetalhe::focoRecebido(QWidget* campo) {
    if (campo == campoChave()) {
        desabilitaManutencao();
        nfp::marcaRotulo(rotuloChave(), false);
    }
}

void NfpDetalhe::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void NfpDetalhe::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

QVariantList NfpDetalhe::chaveCompleta(const QString& detalhe) const { return m_chave.params() << detalhe; }

void NfpDetalhe::lembra(const QSqlRecord& r, const QString& detalhe) {
    m_lido = r;
    m_lidoChave = chaveCompleta(detalhe);
}

QString NfpDetalhe::condicaoCompleta() const {
    return notas::condicaoChave() + QStringLiteral(" AND ") + colunaChave() + QStringLiteral(" = ?");
}

bool NfpDetalhe::validaChave() {
    const auto chave = normalizaChave();
    if (!chave) return false;
    campoChave()->setText(*chave);
    if (!verificaChave(*chave)) return false;
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabela()) + condicaoCompleta(),
                                chaveCompleta(*chave));
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
        return false;
    }
    if (r) {
        if (m_modo.isEmpty() || m_lidoChave != chaveCompleta(*chave)) lembra(*r, *chave);
        if (m_modo.isEmpty()) mostraRegistro(*r);
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    } else {
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
    }
    m_chaveValidada = *chave;
    nfp::marcaRotulo(rotuloChave(), true);
    avanca(proximoAposChave());
    return true;
}

namespace {
class Cursor {
public:
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

void NfpDetalhe::inclui() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            gBancoDados().transaction(
                [&] { tabelaDetalhe().insert(gBancoDados(), chaveCompleta(campoChave()->text()), valores()); });
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        campoChave()->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void NfpDetalhe::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            const QVariantList chave = chaveCompleta(campoChave()->text());
            if (!m_lido || m_lidoChave != chave) m_lido.reset();
            const auto r = m_lido ? tabelaDetalhe().changeIfUnchanged(gBancoDados(), chave, valores(), *m_lido)
                                  : DocumentTable::Change::Missing;
            if (r == DocumentTable::Change::Missing) {
                // Another station deleted the row, or the key was edited after it was read.
                DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
            } else if (r == DocumentTable::Change::Stale) {
                DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
                if (const auto atual = tabelaDetalhe().read(gBancoDados(), chave)) {
                    lembra(*atual, campoChave()->text());
                    mostraRegistro(*atual);
                }
            } else {
                m_lido = tabelaDetalhe().read(gBancoDados(), chave);
            }
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        campoChave()->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void NfpDetalhe::exclui() {
    botoesLimparFim(false);
    {
        Cursor c;
        desabilitaManutencao();
        // The key as the last Enter normalised it, so "7" deletes line "007".
        const auto chave = normalizaChave();
        if (chave) {
            try {
                gBancoDados().transaction([&] {
                    gBancoDados().execute(QStringLiteral("DELETE FROM %1 WHERE ").arg(tabela()) + condicaoCompleta(),
                                          chaveCompleta(*chave));
                });
            } catch (const DatabaseError& e) {
                nfp::relataErroGravacao(e);
            }
        }
    }
    botoesLimparFim(true);
    limpa();
}

void NfpDetalhe::limpa() {
    nfp::marcaRotulo(rotuloChave(), false);
    limpaCampos();
    desabilitaManutencao();
    campoChave()->setFocus();
}

void NfpDetalhe::navega(bool proximo) {
    Cursor c;
    desabilitaManutencao();
    campoChave()->setText(chaveDeNavegacao());
    const QString base = QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabela()) + notas::condicaoChave() +
                         QStringLiteral(" AND ") + colunaChave();
    const QString ordem = QStringLiteral(" ORDER BY ") + colunaChave() + (proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    try {
        auto r = gBancoDados().first(base + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) + ordem,
                                     chaveCompleta(campoChave()->text()));
        if (!r) {
            // Wrap around: from the other end of the note's rows.
            campoChave()->setText(proximo ? wrapProximo() : wrapAnterior());
            r = gBancoDados().first(base + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" <= ?")) + ordem,
                                    chaveCompleta(campoChave()->text()));
        }
        campoChave()->setFocus();
        desabilitaManutencao();
        if (r) {
            lembra(*r, r->value(colunaChave()).toString());
            mostraNavegado(*r);
        }
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
    }
}

void NfpDetalhe::fim() {
    verificaFim();
    close();
}

}  // namespace vexqz
