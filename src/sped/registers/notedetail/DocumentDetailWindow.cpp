#include "sped/registers/notedetail/DocumentDetailWindow.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Session.h"
#include "frame/document/DocumentTable.h"

namespace vexqz {

namespace {
class Cursor {
public:
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

DocumentDetailWindow::DocumentDetailWindow(const DetailHeaderLayout& layout, QWidget* parent)
    : JanelaNfp(parent), m_layout(layout) {
    auto* raiz = new QVBoxLayout(this);
    auto* nota = new QGridLayout;
    raiz->addLayout(nota);
    auto travado = [this](const QString& nome, int largura, int mostra) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (mostra + 2) + 8);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    txtUnidade = travado(QStringLiteral("txtUnidade"), 8, 8);
    txtCodParticipante = travado(QStringLiteral("txtCodParticipante"), 14, 14);
    txtNumeroNota = travado(QStringLiteral("txtNumeroNota"), layout.larguraNumero, layout.mostraNumero);
    txtSerie = travado(QStringLiteral("txtSerie"), layout.larguraSerie, layout.mostraSerie);
    xTipoNota = novoCampo(QStringLiteral("xTipoNota"), layout.larguraTipoNota);
    xTipoNota->hide();
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblDescParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    auto* rotuloNumero = novoRotulo(QStringLiteral("lblNumeroNota"), layout.rotuloNumero);
    auto* rotuloSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série"));
    nota->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    nota->addWidget(txtUnidade, 0, 1);
    nota->addWidget(novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante")), 1, 0);
    nota->addWidget(txtCodParticipante, 1, 1);
    if (layout.modelo) {
        txtTipoDocumento = travado(QStringLiteral("txtTipoDocumento"), 2, 2);
        xSitDocumento = novoCampo(QStringLiteral("xSitDocumento"), 2);
        xSitDocumento->hide();
        lblDescTipoDocumento = novaDescricao(QStringLiteral("lblDescTipoDocumento"));
        nota->addWidget(lblDescUnidade, 0, 2);
        nota->addWidget(novoRotulo(QStringLiteral("lblTipoDocumento"), QStringLiteral("Modelo do Documento")), 0, 3);
        nota->addWidget(txtTipoDocumento, 0, 4);
        nota->addWidget(lblDescTipoDocumento, 0, 5, 1, 3);
        nota->addWidget(lblDescParticipante, 1, 2);
        nota->addWidget(rotuloNumero, 1, 3);
        nota->addWidget(txtNumeroNota, 1, 4);
        nota->addWidget(rotuloSerie, 1, 5, Qt::AlignRight);
        nota->addWidget(txtSerie, 1, 6);
        nota->setColumnStretch(7, 1);
    } else {
        // No model: the number and series get a row of their own.
        nota->addWidget(lblDescUnidade, 0, 2, 1, 3);
        nota->addWidget(lblDescParticipante, 1, 2, 1, 3);
        nota->addWidget(rotuloNumero, 2, 0);
        nota->addWidget(txtNumeroNota, 2, 1, 1, 2, Qt::AlignLeft);
        nota->addWidget(rotuloSerie, 2, 3, Qt::AlignRight);
        nota->addWidget(txtSerie, 2, 4, Qt::AlignLeft);
    }
    nota->setColumnStretch(2, 1);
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
    barraBotoes(raiz, {cmdIncluir, cmdAlterar, cmdExcluir, cmdLimpar, cmdFim, cmdAnterior, cmdProximo});

    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { fim(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    desabilitaManutencao();
}

QString DocumentDetailWindow::tabela() const { return tabelaDetalhe().config().table; }

QString DocumentDetailWindow::colunaChave() const { return tabelaDetalhe().config().key.last().name; }

void DocumentDetailWindow::montaBotoes(const QString& dicaIncluir, const QString& dicaAlterar,
                                       const QString& dicaExcluir) {
    registraBotao(cmdIncluir, dicaIncluir);
    registraBotao(cmdAlterar, dicaAlterar);
    registraBotao(cmdExcluir, dicaExcluir);
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
}

void DocumentDetailWindow::defineNota(const DetailNote& nota) {
    m_nota = nota;
    txtUnidade->setText(nota.unidade);
    lblDescUnidade->setText(nota.descUnidade);
    xTipoNota->setText(nota.tipoNota);
    txtCodParticipante->setText(nota.participante);
    lblDescParticipante->setText(nota.descParticipante);
    txtNumeroNota->setText(nota.numero);
    txtSerie->setText(nota.serie);
    if (m_layout.modelo) {
        txtTipoDocumento->setText(nota.modelo);
        lblDescTipoDocumento->setText(nota.descModelo);
        xSitDocumento->setText(nota.situacao);
    }
}

void DocumentDetailWindow::focoRecebido(QWidget* campo) {
    if (campo == campoChave()) {
        desabilitaManutencao();
        nfp::marcaRotulo(rotuloChave(), false);
    }
}

void DocumentDetailWindow::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void DocumentDetailWindow::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

QVariantList DocumentDetailWindow::chaveCompleta(const QString& detalhe) const {
    return QVariantList(m_nota.chave) << detalhe;
}

void DocumentDetailWindow::lembra(const QSqlRecord& r, const QString& detalhe) {
    m_lido = r;
    m_lidoChave = chaveCompleta(detalhe);
}

QString DocumentDetailWindow::condicaoCompleta() const {
    return m_nota.condicao + QStringLiteral(" AND ") + colunaChave() + QStringLiteral(" = ?");
}

bool DocumentDetailWindow::validaChave() {
    const auto chave = normalizaChave();
    if (!chave) return false;
    if (m_layout.reescreveChave) campoChave()->setText(*chave);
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

void DocumentDetailWindow::inclui() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            gBancoDados().transaction(
                [&] { tabelaDetalhe().insert(gBancoDados(), chaveCompleta(m_chaveValidada), valores()); });
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        campoChave()->setFocus();
        desabilitaManutencao();
    }
    botoesLimparFim(true);
}

void DocumentDetailWindow::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            const QVariantList chave = chaveCompleta(m_chaveValidada);
            if (!m_lido || m_lidoChave != chave) m_lido.reset();
            const auto r = m_lido ? tabelaDetalhe().changeIfUnchanged(gBancoDados(), chave, valores(), *m_lido)
                                  : DocumentTable::Change::Missing;
            if (r == DocumentTable::Change::Missing) {
                // Another station deleted the row, or the key was edited after it was read.
                DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
            } else if (r == DocumentTable::Change::Stale) {
                DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
                if (const auto atual = tabelaDetalhe().read(gBancoDados(), chave)) {
                    lembra(*atual, m_chaveValidada);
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

void DocumentDetailWindow::exclui() {
    botoesLimparFim(false);
    {
        Cursor c;
        desabilitaManutencao();
        // The key as the last Enter normalised it, so "7" deletes line "007".
        const auto chave = normalizaChave();
        if (chave) {
            try {
                int apagadas = 0;
                gBancoDados().transaction([&] {
                    apagadas = gBancoDados().execute(
                        QStringLiteral("DELETE FROM %1 WHERE ").arg(tabela()) + condicaoCompleta(), chaveCompleta(*chave));
                });
                // Nothing under the key: said, not passed over as if deleted.
                if (apagadas == 0) DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
            } catch (const DatabaseError& e) {
                nfp::relataErroGravacao(e);
            }
        }
    }
    botoesLimparFim(true);
    limpa();
}

void DocumentDetailWindow::limpa() {
    nfp::marcaRotulo(rotuloChave(), false);
    limpaCampos();
    desabilitaManutencao();
    campoChave()->setFocus();
}

void DocumentDetailWindow::navega(bool proximo) {
    Cursor c;
    desabilitaManutencao();
    const QString base = QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabela()) + m_nota.condicao +
                         QStringLiteral(" AND ") + colunaChave();
    const QString ordem =
        QStringLiteral(" ORDER BY ") + colunaChave() + (proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    try {
        auto r = gBancoDados().first(base + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) + ordem,
                                     chaveCompleta(chaveDeNavegacao()));
        if (!r) {
            // Wrap around: from the other end of the note's rows.
            const QString volta = proximo ? wrapProximo() : wrapAnterior();
            r = gBancoDados().first(base + (proximo ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?")) + ordem,
                                    chaveCompleta(volta));
            if (!r) mostraChave(volta);
        }
        campoChave()->setFocus();
        desabilitaManutencao();
        if (r) {
            const QString k = r->value(colunaChave()).toString();
            lembra(*r, k);
            mostraChave(k);
            mostraNavegado(*r);
        }
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
    }
}

void DocumentDetailWindow::fim() {
    verificaFim();
    close();
}

}  // namespace vexqz
