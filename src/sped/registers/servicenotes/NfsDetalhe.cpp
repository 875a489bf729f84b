/*
 * Runs the common life of a service-note detail window, while derived classes supply the table,
 * the key rules, the fields and their values. defineNota sets the note first, because every query
 * here is built from that note's key plus one detail key. validaChave looks the typed key up and
 * enables either include or change and delete; inclui and altera then write under m_chaveValidada.
 * The row last read is kept in m_lido with its full key in m_lidoChave, and altera uses the pair
 * to notice that the row has changed since. Focus returning to the key field disables the write
 * buttons again.
 */
#include "sped/registers/servicenotes/NfsDetalhe.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Session.h"
#include "common/SomasSped.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"

namespace vexqz {

namespace {
// Shows the wait cursor for the length of a scope. The destructor restores it on early returns and
// exceptions too, and Qt stacks override cursors, so nested scopes undo themselves in order.
class Cursor {
public:
    Cursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Cursor() { QApplication::restoreOverrideCursor(); }
};
}  // namespace

NfsDetalhe::NfsDetalhe(QWidget* parent) : JanelaNfp(parent) {
    auto* raiz = new QVBoxLayout(this);
    auto* nota = new QGridLayout;
    raiz->addLayout(nota);
    auto travado = [this](const QString& nome, int largura, int mostra) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        // The visible width is separate from the field's own length. The note number is created
        // with 60 but shows 16: with an average character of 7 pixels, (16 + 2) * 7 + 8 gives 134
        // pixels.
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (mostra + 2) + 8);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    txtUnidade = travado(QStringLiteral("txtUnidade"), 8, 8);
    txtCodParticipante = travado(QStringLiteral("txtCodParticipante"), 14, 14);
    txtNumeroNota = travado(QStringLiteral("txtNumeroNota"), 60, 16);
    txtSerie = travado(QStringLiteral("txtSerie"), 20, 8);
    xTipoNota = novoCampo(QStringLiteral("xTipoNota"), 20);
    xTipoNota->hide();
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblDescParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    nota->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    nota->addWidget(txtUnidade, 0, 1);
    nota->addWidget(lblDescUnidade, 0, 2, 1, 3);
    nota->addWidget(novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante")), 1, 0);
    nota->addWidget(txtCodParticipante, 1, 1);
    nota->addWidget(lblDescParticipante, 1, 2, 1, 3);
    nota->addWidget(novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Número da Nota Fiscal")), 2, 0);
    nota->addWidget(txtNumeroNota, 2, 1, 1, 2, Qt::AlignLeft);
    nota->addWidget(novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série")), 2, 3, Qt::AlignRight);
    nota->addWidget(txtSerie, 2, 4, Qt::AlignLeft);
    nota->setColumnStretch(2, 1);
    auto* linha = new QFrame(this);
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(linha);
    // Left empty here; it is a protected member so that derived windows can lay out their own
    // fields between the note header and the buttons.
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
    // No key has been checked yet, so nothing may be written until validaChave decides which
    // buttons apply.
    desabilitaManutencao();
}

void NfsDetalhe::montaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir) {
    registraBotao(cmdIncluir, dicaIncluir);
    registraBotao(cmdAlterar, dicaAlterar);
    registraBotao(cmdExcluir, dicaExcluir);
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
}

// Must run before any lookup, write or browse, since m_chave feeds all of them. The number and
// series lose their trailing blanks only on screen; m_chave keeps them as received.
void NfsDetalhe::defineNota(const ChaveNotaServico& chave, const QString& descUnidade,
                            const QString& descParticipante) {
    m_chave = chave;
    txtUnidade->setText(chave.unidade);
    lblDescUnidade->setText(descUnidade);
    xTipoNota->setText(chave.tipoNota);
    txtCodParticipante->setText(chave.participante);
    lblDescParticipante->setText(descParticipante);
    txtNumeroNota->setText(nfp::semBrancosFinais(chave.numero));
    txtSerie->setText(nfp::semBrancosFinais(chave.serie));
}

// Entering the key field means the key may be about to change, so the earlier decision between
// include and change no longer counts. The key has to pass validaChave again before a write button
// is enabled.
void NfsDetalhe::focoRecebido(QWidget* campo) {
    if (campo == campoChave()) {
        desabilitaManutencao();
        nfp::marcaRotulo(rotuloChave(), false);
    }
}

void NfsDetalhe::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir}) b->setEnabled(false);
}

void NfsDetalhe::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

// The detail key goes last, matching the order of the placeholders in condicaoCompleta: the note's
// six columns, then the detail column.
QVariantList NfsDetalhe::chaveCompleta(const QString& detalhe) const { return m_chave.params() << detalhe; }

// Record and key are set together, because altera trusts m_lido only while m_lidoChave equals the
// key being written.
void NfsDetalhe::lembra(const QSqlRecord& r, const QString& detalhe) {
    m_lido = r;
    m_lidoChave = chaveCompleta(detalhe);
}

QString NfsDetalhe::condicaoCompleta() const {
    return nfs::condicaoChave() + QStringLiteral(" AND ") + colunaChave() + QStringLiteral(" = ?");
}

// Normalises the key, runs the derived check, then reads the row. A refusal at either of the first
// two steps leaves the buttons and m_chaveValidada as they were; a database error ends the
// program.
bool NfsDetalhe::validaChave() {
    const auto chave = normalizaChave();
    if (!chave) return false;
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
        // While m_modo is set, a row already remembered under this key is kept. Replacing it with
        // this fresh read would make altera compare the table with itself and miss a change made
        // by another station.
        if (m_modo.isEmpty() || m_lidoChave != chaveCompleta(*chave)) lembra(*r, *chave);
        // Filling the fields while m_modo is set would overwrite what the user typed with the
        // stored values.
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

// If validaTudo refuses, only the clear, end and browse buttons are re-enabled and the typed data
// stays. After an attempted insert, whether it succeeded or failed in the database, focus goes
// back to the key and the write buttons stay off.
void NfsDetalhe::inclui() {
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

void NfsDetalhe::altera() {
    botoesLimparFim(false);
    if (validaTudo()) {
        Cursor c;
        desabilitaManutencao();
        try {
            const QVariantList chave = chaveCompleta(m_chaveValidada);
            // A remembered row of another key must not serve as the basis of comparison. Dropping
            // it leads to Missing below without touching the table.
            if (!m_lido || m_lidoChave != chave) m_lido.reset();
            const auto r = m_lido ? tabelaDetalhe().changeIfUnchanged(gBancoDados(), chave, valores(), *m_lido)
                                  : DocumentTable::Change::Missing;
            if (r == DocumentTable::Change::Missing) {
                // Another station deleted the row, or the key was edited after it was read.
                DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
            } else if (r == DocumentTable::Change::Stale) {
                DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
                // The current row replaces both the remembered one and the screen, so the user
                // sees the other change and a new attempt is compared with that version. If the
                // row has vanished in the meantime, nothing is replaced.
                if (const auto atual = tabelaDetalhe().read(gBancoDados(), chave)) {
                    lembra(*atual, m_chaveValidada);
                    mostraRegistro(*atual);
                }
            } else {
                // Reads back what was just written. Otherwise a second change to the same row
                // would be compared with the values from before the first and be taken as stale.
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

// Needs only a valid key, so it calls normalizaChave and not validaTudo. The window is cleared at
// the end whatever the outcome, including a refused key or a database error.
void NfsDetalhe::exclui() {
    botoesLimparFim(false);
    {
        Cursor c;
        desabilitaManutencao();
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

void NfsDetalhe::limpa() {
    nfp::marcaRotulo(rotuloChave(), false);
    limpaCampos();
    desabilitaManutencao();
    campoChave()->setFocus();
}

// Moves to the nearest row of this note strictly after or before the current key, and wraps round
// if there is none. With rows 001 and 003, standing on 003 and a wrapProximo of 000, next finds
// nothing above 003, then the second query finds 001.
void NfsDetalhe::navega(bool proximo) {
    Cursor c;
    desabilitaManutencao();
    const QString base = QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabela()) + nfs::condicaoChave() +
                         QStringLiteral(" AND ") + colunaChave();
    const QString ordem =
        QStringLiteral(" ORDER BY ") + colunaChave() + (proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    try {
        auto r = gBancoDados().first(base + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) + ordem,
                                     chaveCompleta(chaveDeNavegacao()));
        if (!r) {
            // Wrap around: from the other end of the note's rows.
            const QString volta = proximo ? wrapProximo() : wrapAnterior();
            // The wrap bound is inclusive, so a row stored exactly under that key is found too.
            r = gBancoDados().first(base + (proximo ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?")) + ordem,
                                    chaveCompleta(volta));
            // The note has no row on this side of the bound, so the field shows the bound itself
            // and the other fields are left alone.
            if (!r) mostraChave(volta);
        }
        campoChave()->setFocus();
        // A row reached by browsing is displayed and remembered, but changing or deleting it still
        // requires the key to go through validaChave.
        desabilitaManutencao();
        if (r) {
            const QString k = r->value(colunaChave()).toString();
            lembra(*r, k);
            mostraChave(k);
            mostraRegistro(*r);
        }
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
    }
}

// The indexes follow the column order of the note key: company, unit, note type, participant,
// number and series.
bool NfsDetalhe::excede(const QString& chaveSoma, const QString& detalhe, Valor valor) const {
    const QVariantList k = m_chave.params();
    return DivergeTotaisNotaServico(chaveSoma, k[0].toString(), k[1].toString(), k[2].toString(), k[3].toString(),
                                    k[4].toString(), k[5].toString(), detalhe, valor);
}

// verificaFim returns nothing, so it can warn but cannot keep the window open by its result.
void NfsDetalhe::fim() {
    verificaFim();
    close();
}

}  // namespace vexqz
