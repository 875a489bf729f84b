/*
 * Edits one row that belongs to a note: the note's key is copied in and locked, and the typed
 * detail key completes it. defineNota fills m_nota, whose key values and condition go into the
 * queries here, so it has to run before a key is checked or browsed. validaChave looks the row up,
 * sets the maintenance buttons by whether it exists and keeps the normalised key in
 * m_chaveValidada, under which inclui and altera write. The subclass supplies the table, the
 * fields and the key rules through virtual methods, and the base class wraps the writes.
 */
#include "frame/FieldControls.h"
#include "sped/registers/notedetail/DocumentDetailWindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Session.h"
#include "common/ErrorReport.h"
#include "frame/ButtonBar.h"
#include "frame/FormWindow.h"
#include "common/WaitCursor.h"
#include "frame/document/DocumentTable.h"

namespace vexqz {

DocumentDetailWindow::DocumentDetailWindow(const DetailHeaderLayout& layout, QWidget* parent)
    : JanelaDetalhe(parent), m_layout(layout) {
    auto* raiz = new QVBoxLayout(this);
    auto* nota = new QGridLayout;
    raiz->addLayout(nota);
    // largura goes to the field's creation, while mostra only sets how wide it is drawn. NoFocus
    // keeps both Tab and the mouse away from these fields.
    auto travado = [this](const QString& nome, int largura, int mostra) {
        QLineEdit* e = novoCampo(nome, largura);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setFixedWidth(lineEditWidth(e, mostra));
        return e;
    };
    txtUnidade = travado(QStringLiteral("txtUnidade"), 8, 8);
    txtCodParticipante = travado(QStringLiteral("txtCodParticipante"), 14, 14);
    txtNumeroNota = travado(QStringLiteral("txtNumeroNota"), layout.larguraNumero, layout.mostraNumero);
    txtSerie = travado(QStringLiteral("txtSerie"), layout.larguraSerie, layout.mostraSerie);
    // Hidden and never placed in the grid: it only carries the note's type, which defineNota fills
    // in.
    xTipoNota = novoCampo(QStringLiteral("xTipoNota"), layout.larguraTipoNota);
    xTipoNota->hide();
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblDescParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    // A company name of up to sixty characters shows whole on the description's two lines.
    for (QLabel* d : {lblDescUnidade, lblDescParticipante}) d->setMinimumWidth(d->fontMetrics().averageCharWidth() * 36);
    auto* rotuloNumero = novoRotulo(QStringLiteral("lblNumeroNota"), layout.rotuloNumero);
    auto* rotuloSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série"));
    nota->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    nota->addWidget(txtUnidade, 0, 1);
    nota->addWidget(novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante")), 1, 0);
    nota->addWidget(txtCodParticipante, 1, 1);
    // These widgets exist only when the layout has a model; otherwise their pointers stay null, so
    // code that touches them must test the same flag, as defineNota does.
    if (layout.modelo) {
        txtTipoDocumento = travado(QStringLiteral("txtTipoDocumento"), 2, 2);
        xSitDocumento = novoCampo(QStringLiteral("xSitDocumento"), 2);
        xSitDocumento->hide();
        lblDescTipoDocumento = novaDescricao(QStringLiteral("lblDescTipoDocumento"));
        lblDescTipoDocumento->setMinimumWidth(lblDescUnidade->minimumWidth());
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
    // Called last so that the separator, the field grid and the buttons go below the note's header
    // in the vertical layout.
    criaCorpo(raiz, layout.excluirAntes);
}

void DocumentDetailWindow::showEvent(QShowEvent* event) {
    JanelaDetalhe::showEvent(event);
    // A window can be shown many times, so the flag lets the chaining run on the first show only.
    if (!m_layout.chaveAposBotoes || m_chaveEncadeada) return;
    // Here, once the window's own fields are made: made after the buttons, they would come
    // between the buttons and the key.
    m_chaveEncadeada = true;
    readOnlyAfter(cmdProximo, {txtUnidade, txtCodParticipante, txtTipoDocumento, txtNumeroNota, txtSerie});
}

QString DocumentDetailWindow::tabela() const { return tabelaDetalhe().config().table; }

// Relies on the detail's own column being the last of the table's key, after the note's columns.
// chaveCompleta appends its value in the same place.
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
    // Going back to the key withdraws include, change and delete, because the typed key may no
    // longer be the one that was checked. validaChave enables them again.
    if (campo == campoChave()) {
        desabilitaManutencao();
        marcaRotulo(rotuloChave(), false);
    }
}

QVariantList DocumentDetailWindow::chaveCompleta(const QString& detalhe) const {
    // Works on a copy, so m_nota keeps only the note's part. A note key (A, B) with detail "007"
    // gives (A, B, "007"), which must match the order of the placeholders in the note's condition
    // followed by the detail column.
    return QVariantList(m_nota.chave) << detalhe;
}

void DocumentDetailWindow::recarregaLinha() {
    // Reads under m_chaveValidada, not under the text in the field, which may be in display form.
    // The buttons follow the result: a row that is gone leaves only include enabled.
    const bool existe = mostraDocumento(tabelaDetalhe(), chaveCompleta(m_chaveValidada), [this](const QSqlRecord& r) {
        mostraChave(r.value(colunaChave()).toString());
        mostraRegistro(r);
    });
    cmdIncluir->setEnabled(!existe);
    cmdAlterar->setEnabled(existe);
    cmdExcluir->setEnabled(existe);
}

QString DocumentDetailWindow::condicaoCompleta() const {
    return m_nota.condicao + QStringLiteral(" AND ") + colunaChave() + QStringLiteral(" = ?");
}

bool DocumentDetailWindow::validaChave() {
    const auto chave = normalizaChave();
    if (!chave) return false;
    // Rewritten before verificaChave runs, so a key refused there already stands in its normalised
    // form.
    if (m_layout.reescreveChave) campoChave()->setText(*chave);
    if (!verificaChave(*chave)) return false;
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabela()) + condicaoCompleta(),
                                chaveCompleta(*chave));
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
        return false;
    }
    if (r) {
        // A row is read only when it is shown: a look-up in validation mode leaves the row as
        // read as it was, none included.
        if (m_modo.isEmpty()) {
            lembraLeitura(r);
            mostraRegistro(*r);
        }
        cmdIncluir->setEnabled(false);
        cmdAlterar->setEnabled(true);
        cmdExcluir->setEnabled(true);
    } else {
        // A look-up that finds nothing: no row read.
        if (m_modo.isEmpty()) lembraLeitura(std::nullopt);
        cmdIncluir->setEnabled(true);
        cmdAlterar->setEnabled(false);
        cmdExcluir->setEnabled(false);
    }
    // Reached only when the look-up itself worked. A refused key or a database error returns
    // earlier and leaves the previously validated key in place.
    m_chaveValidada = *chave;
    marcaRotulo(rotuloChave(), true);
    avanca(proximoAposChave());
    return true;
}

void DocumentDetailWindow::inclui() {
    // The lambda runs inside grava, and only after validaTudo accepts, so valores() reads the
    // fields as validation left them. The true asks for a new row; altera takes the same path with
    // false.
    grava([&] { gravaDocumento(tabelaDetalhe(), true, chaveCompleta(m_chaveValidada), valores()); });
}

void DocumentDetailWindow::altera() {
    grava([&] { gravaDocumento(tabelaDetalhe(), false, chaveCompleta(m_chaveValidada), valores()); });
}

void DocumentDetailWindow::exclui() {
    // The key as the last Enter normalised it, so "7" deletes line "007".
    apaga(tabelaDetalhe(), [this]() -> std::optional<QVariantList> {
        // Normalises what the field holds now instead of using m_chaveValidada. A refused key
        // returns nothing, and apaga then deletes nothing.
        const auto chave = normalizaChave();
        if (!chave) return std::nullopt;
        return chaveCompleta(*chave);
    });
}

void DocumentDetailWindow::limpa() {
    marcaRotulo(rotuloChave(), false);
    limpaCampos();
    // Forgets the row as read, so that nothing done after the clear is held against a row no
    // longer on screen.
    lembraLeitura(std::nullopt);
    desabilitaManutencao();
    campoChave()->setFocus();
}

void DocumentDetailWindow::navega(bool proximo) {
    WaitCursor c;
    desabilitaManutencao();
    // The strict comparison and the matching sort order make the first row the nearest neighbour.
    // With rows 001, 002 and 005 and the key at 002, next asks for > 002 ascending and gets 005,
    // and previous asks for < 002 descending and gets 001.
    const QString base = QStringLiteral("SELECT * FROM %1 WHERE ").arg(tabela()) + m_nota.condicao +
                         QStringLiteral(" AND ") + colunaChave();
    const QString ordem =
        QStringLiteral(" ORDER BY ") + colunaChave() + (proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    try {
        auto r = gBancoDados().first(base + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) + ordem,
                                     chaveCompleta(chaveDeNavegacao()));
        if (!r && voltaNaNavegacao()) {
            // Wrap around: from the other end of the note's rows.
            const QString volta = proximo ? wrapProximo() : wrapAnterior();
            // The comparison includes the limit itself here, so a row stored under the wrap value
            // is found too. With rows 001 to 005, next from 005 finds nothing, restarts at >=
            // "000" in the lines window and shows 001. If the note has no rows at all, the key
            // field just shows the wrap value.
            r = gBancoDados().first(base + (proximo ? QStringLiteral(" >= ?") : QStringLiteral(" <= ?")) + ordem,
                                    chaveCompleta(volta));
            if (!r) mostraChave(volta);
        }
        campoChave()->setFocus();
        // A browsed row is displayed with the maintenance buttons off. This method does not set
        // m_chaveValidada, so the key has to pass validaChave before the row can be changed or
        // deleted.
        desabilitaManutencao();
        if (r) {
            const QString k = r->value(colunaChave()).toString();
            // The browsed row becomes the row as read, in step with what the fields are about to
            // show.
            lembraLeitura(r);
            mostraChave(k);
            mostraNavegado(*r);
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
    }
}

}  // namespace vexqz
