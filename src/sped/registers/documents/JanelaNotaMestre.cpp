#include "sped/registers/documents/JanelaNotaMestre.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "frame/WaitCursor.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/documents/DocumentoPisCofins.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz::docs {

JanelaNotaMestre::JanelaNotaMestre(QWidget* parent) : JanelaNfp(parent) {}

void JanelaNotaMestre::criaGrades(QVBoxLayout* raiz, int minimoItens, int maximoItens) {
    const char* titulos[] = {"Itens do Documento", "Operação de Importação", "Processo Referênciado",
                             "Informação Complementar da NF"};
    const char* nomes[] = {"grdItensNFS", "grdItensImpNFS", "grdProcRefNFS", "grdInfoComplNFS"};
    auto* gradesBaixo = new QGridLayout;
    for (int g = 0; g < NumGrades; ++g) {
        m_grades[g] = new FlexGrid(this);
        m_grades[g]->setObjectName(QLatin1String(nomes[g]));
        m_grades[g]->setSelectionBehavior(QAbstractItemView::SelectRows);
        auto* rotulo = novoRotulo(QStringLiteral("Label%1").arg(9 + g), QString::fromUtf8(titulos[g]));
        connect(m_grades[g], &FlexGrid::rowDoubleClicked, this, [this, g](int linha) { abreDetalhe(g, linha); });
        connect(m_grades[g]->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this, g](int) { abreDetalhe(g, -1); });
        registra(m_grades[g], QStringLiteral("Selecione o registro para detalhamento. F2 - Copia seleção"), {},
                 [this, g] { m_grades[g]->copySelectionToClipboard(); });
        if (g == GradeItens) {
            raiz->addWidget(rotulo);
            m_grades[g]->setMinimumHeight(minimoItens);
            m_grades[g]->setMaximumHeight(maximoItens);
            raiz->addWidget(m_grades[g], 2);
        } else {
            gradesBaixo->addWidget(rotulo, 0, g - 1);
            m_grades[g]->setMinimumHeight(80);
            m_grades[g]->setMaximumHeight(110);
            gradesBaixo->addWidget(m_grades[g], 1, g - 1);
        }
    }
    raiz->addLayout(gradesBaixo, 1);
}

void JanelaNotaMestre::criaBotoes(QVBoxLayout* raiz, const QStringList& ordem) {
    struct B {
        QPushButton** botao;
        const char* nome;
        const char* texto;
    };
    const B todos[] = {{&cmdIncluir, "cmdIncluir", "&Incluir"},
                       {&cmdAlterar, "cmdAlterar", "&Alterar"},
                       {&cmdExcluir, "cmdExcluir", "&Excluir"},
                       {&cmdLimpar, "cmdLimpar", "&Limpar"},
                       {&cmdAnterior, "cmdAnterior", "&Anterior"},
                       {&cmdProximo, "cmdPróximo", "&Próximo"},
                       {&cmdFim, "cmdFim", "&Fim"},
                       {&cmdExcluirLote, "cmdExcluirLote", "E&xcluir Lote"},
                       {&cmdImportar, "cmdImportar", "I&mportação"}};
    auto* botoes = new QHBoxLayout;
    for (const QString& nome : ordem)
        for (const B& b : todos)
            if (nome == QString::fromUtf8(b.nome)) {
                *b.botao = novoBotao(nome, QString::fromUtf8(b.texto));
                botoes->addWidget(*b.botao);
            }
    raiz->addLayout(botoes);
    novoComentario(raiz, true);
}

void JanelaNotaMestre::ligaBotoes(const QString& dicaIncluir, const QString& dicaAlterar, const QString& dicaExcluir) {
    registraBotao(cmdIncluir, dicaIncluir);
    registraBotao(cmdAlterar, dicaAlterar);
    registraBotao(cmdExcluir, dicaExcluir);
    registraBotao(cmdAnterior, QStringLiteral("Exibir o registro anterior"));
    registraBotao(cmdProximo, QStringLiteral("Exibir o próximo registro"));
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    registraBotao(cmdLimpar, QString());
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { inclui(); });
    connect(cmdAlterar, &QPushButton::clicked, this, [this] { altera(); });
    connect(cmdExcluir, &QPushButton::clicked, this, [this] { exclui(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdAnterior, &QPushButton::clicked, this, [this] { anterior(); });
    connect(cmdProximo, &QPushButton::clicked, this, [this] { proximo(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    connect(cmdExcluirLote, &QPushButton::clicked, this, [this] { abreExclusaoLote(); });
    connect(cmdImportar, &QPushButton::clicked, this, [this] { abreImportacao(); });
}

void JanelaNotaMestre::completaSeculo(std::initializer_list<MaskedEdit*> datas) {
    for (MaskedEdit* d : datas)
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
}

void JanelaNotaMestre::teclaJanela(int tecla) {
    if (tecla == Qt::Key_F1) abreAjuda(WindowHost::functionCode(this));
}

void JanelaNotaMestre::desabilitaManutencao() {
    for (QPushButton* b : {cmdIncluir, cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(false);
}

void JanelaNotaMestre::botoesLimparFim(bool habilita) {
    for (QPushButton* b : {cmdLimpar, cmdFim, cmdAnterior, cmdProximo}) b->setEnabled(habilita);
}

void JanelaNotaMestre::consultaF2(QLineEdit* campo, const QString& titulo, const QString& sql,
                                  const QVariantList& params) {
    gSessao().gTituloConsulta = titulo;
    gSessao().gSQLConsulta = sql;
    frmGridAll::consulta(this, campo, params);
}

void JanelaNotaMestre::calendario(MaskedEdit* campo) {
    abreCalendarioDoCampo(campo, false);
    campo->setFocus();
}

// ---- writes and browse ------------------------------------------------------------------

void JanelaNotaMestre::incluiNota(const std::function<void()>& insere) {
    botoesLimparFim(false);
    if (!validaTudo()) {
        botoesLimparFim(true);
        return;
    }
    bool gravou = false;
    {
        WaitCursor c;
        desabilitaManutencao();
        try {
            gBancoDados().transaction(insere);
            gravou = true;
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        preencheGrades();
    }
    botoesLimparFim(true);
    // The user goes on with the note's lines.
    if (gravou) abreDetalhe(GradeItens, -1);
}

void JanelaNotaMestre::alteraNota(const std::function<std::optional<QSqlRecord>()>& le,
                                  const std::function<DocumentTable::Change(const QSqlRecord&)>& altera) {
    botoesLimparFim(false);
    if (!validaTudo()) {
        botoesLimparFim(true);
        return;
    }
    {
        WaitCursor c;
        desabilitaManutencao();
        const QVariantList chave = chaveNota();
        try {
            // Without a reading of this key the window compares with the row as it is now.
            if (!m_lido || m_lidoChave != chave) {
                m_lido = le();
                m_lidoChave = chave;
            }
            const auto r = m_lido ? altera(*m_lido) : DocumentTable::Change::Missing;
            if (r == DocumentTable::Change::Missing) {
                // The key on screen no longer names a stored note: say so instead of changing nothing.
                DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
            } else if (r == DocumentTable::Change::Stale) {
                // Another station saved this note after it was read: show what is stored now.
                DialogService::instance().message(this, kMsgRegistroAlterado, MsgIcon::Warning);
                if (const auto atual = le()) mostraNota(*atual);
            } else {
                m_lido = le();
            }
        } catch (const DatabaseError& e) {
            nfp::relataErroGravacao(e);
        }
        preencheGrades();
    }
    txtUnidade->setFocus();
    botoesLimparFim(true);
}

void JanelaNotaMestre::excluiNota(const std::function<int()>& contaLinhas, const QString& pergunta,
                                  const std::function<int()>& apaga) {
    botoesLimparFim(false);
    desabilitaManutencao();
    try {
        bool confirma = true;
        if (contaLinhas() > 0)
            confirma = DialogService::instance().message(this, pergunta, MsgIcon::Warning, MsgButtons::YesNo,
                                                         MsgAnswer::No, QStringLiteral("ATENÇÃO!!!")) == MsgAnswer::Yes;
        if (confirma) {
            WaitCursor c;
            // Every detail goes with its note, also when the note has no lines.
            if (apaga() == 0) DialogService::instance().message(this, kMsgChaveNaoEncontrada, MsgIcon::Warning);
        }
    } catch (const DatabaseError& e) {
        nfp::relataErroGravacao(e);
    }
    botoesLimparFim(true);
    limpa();
}

void JanelaNotaMestre::navega(bool proximo) {
    {
        WaitCursor c;
        desabilitaManutencao();
        normalizaChave();
        const bool terceiros = m_tipoNota == QLatin1String("E");
        QVector<CampoNavegacao> campos;
        for (const CampoNavegacao& k : camposNavegacao())
            if (terceiros || !k.soTerceiros) campos << k;
        QStringList colunas;
        for (const CampoNavegacao& k : campos) colunas << k.coluna;
        // The key columns as one text, so that one comparison walks them in order.
        const QString dir = proximo ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
        const QString sql = QStringLiteral("SELECT * FROM %1 WHERE CODIGOEMP = ? AND TIPONOTA = ? AND ").arg(tabelaNotas()) +
                            colunas.join(QStringLiteral("||")) + (proximo ? QStringLiteral(" > ?") : QStringLiteral(" < ?")) +
                            QStringLiteral(" ORDER BY ") + colunas.join(dir + QStringLiteral(", ")) + dir;
        auto posicao = [&campos] {
            QString p;
            for (const CampoNavegacao& k : campos) p += k.campo->text();
            return p;
        };
        const QString empresa = gSessao().gCodigoEmp;
        try {
            auto r = gBancoDados().first(sql, {empresa, m_tipoNota, posicao()});
            if (!r) {
                // From the other end: every key field (of both kinds) at its first or last text.
                for (const CampoNavegacao& k : camposNavegacao()) k.campo->setText(proximo ? k.inicio : k.fim);
                r = gBancoDados().first(sql, {empresa, m_tipoNota, posicao()});
            }
            if (r) mostraNota(*r);
        } catch (const DatabaseError& e) {
            MostraErroBanco(e);
            nfp::encerraPrograma();
        }
        preencheGrades();
    }
    txtUnidade->setFocus();
    desabilitaManutencao();
}

// ---- detail grids -------------------------------------------------------------------------

void JanelaNotaMestre::preencheGrades() {
    WaitCursor c;
    for (int g = 0; g < NumGrades; ++g) preencheGrade(g);
}

FlexGrid* JanelaNotaMestre::iniciaGrade(int g, const QStringList& titulos, const QSet<int>& numeros,
                                        const QSet<int>& centro) {
    FlexGrid* grid = m_grades[g];
    grid->setVisible(false);
    grid->clearRows();
    grid->setHeadings(titulos);
    // Number columns right-aligned (codes 6 heading, 7 cells), the centred ones 4.
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setHeadingAlignment(c, numeros.contains(c) ? 6 : centro.contains(c) ? 4 : 1);
        grid->setColAlignment(c, numeros.contains(c) ? 7 : centro.contains(c) ? 4 : 1);
    }
    return grid;
}

void JanelaNotaMestre::concluiGrade(int g, const QVector<AjusteColuna>& ajustes, bool esticaUltima) {
    FlexGrid* grid = m_grades[g];
    if (grid->rows() == 0) grid->addRow();
    // Each column as wide as its widest text; mapped columns sized for their longest text.
    for (int c = 0; c < grid->cols(); ++c) grid->ajustaColuna(c);
    for (const AjusteColuna& a : ajustes) grid->ajustaCelula(-1, a.coluna, a.alinhamento, a.amostra);
    if (esticaUltima) {
        int soma = 0;
        for (int c = 0; c + 1 < grid->cols(); ++c) soma += grid->colWidth(c);
        const int livre = grid->viewport()->width() - soma - 4;
        if (livre > grid->colWidth(grid->cols() - 1)) grid->setColWidth(grid->cols() - 1, livre);
    }
    grid->setCurrentRow(0);
    grid->setEnabled(true);
    grid->setVisible(true);
}

void JanelaNotaMestre::preencheProcessos(FlexGrid* grid, const QString& tabela, const QString& condicao) {
    QSqlQuery q = gBancoDados().select(
        QStringLiteral("SELECT NUMEROPROC, ORIGEM FROM %1 WHERE ").arg(tabela) + condicao +
            QStringLiteral(" ORDER BY NUMEROPROC"),
        chaveNota());
    while (q.next()) grid->addRow({q.value(0).toString(), textoOrigemProcesso(q.value(1).toString())});
}

void JanelaNotaMestre::preencheComplementos(FlexGrid* grid, const QString& tabela, const QString& condicao) {
    QSqlQuery q = gBancoDados().select(
        QStringLiteral("SELECT C.CODIGO, C.TXTCOMPLEMTO, D.DESCRICAO FROM %1 C, QZSCodCompl D "
                       "WHERE D.CODIGOEMP = C.CODIGOEMP AND D.CODIGO = C.CODIGO AND ")
                .arg(tabela) +
            condicao + QStringLiteral(" ORDER BY C.CODIGO"),
        chaveNota());
    while (q.next())
        grid->addRow({q.value(0).toString(), nfp::semBrancosFinais(q.value(1).toString()),
                      nfp::semBrancosFinais(q.value(2).toString())});
}

// ---- detail and sub-windows ---------------------------------------------------------------

QWidget* JanelaNotaMestre::abreDetalhe(int g, int linha) {
    emValidacao([this] { return validaSerie(); });
    if (!cmdAlterar->isEnabled()) return nullptr;
    DocumentDetailWindow* d = criaDetalhe(g);
    d->defineNota(notaDoDetalhe());
    FlexGrid* grid = m_grades[g];
    if (linha >= 0 && linha < grid->rows() && !grid->textMatrix(linha, 0).trimmed().isEmpty()) {
        grid->setCurrentRow(linha);
        QStringList celulas;
        for (int c = 0; c < grid->cols(); ++c) celulas << grid->textMatrix(linha, c);
        d->preencheDaGrade(celulas);
    }
    QPointer<JanelaNotaMestre> eu(this);
    abreDetalheDocumento(this, d, [eu] {
        if (eu) eu->retornoDetalhe();
    });
    d->campoChave()->setFocus();
    return d;
}

QWidget* JanelaNotaMestre::abreJanela(QWidget* w) {
    WindowHost::setEntryEnabled(this, false);
    w->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<JanelaNotaMestre> eu(this);
    connect(w, &QObject::destroyed, this, [eu] {
        if (eu) WindowHost::setEntryEnabled(eu, true);
    });
    WindowHost::showChild(w);
    return w;
}

void JanelaNotaMestre::retornoDetalhe() {
    // The note may have been deleted meanwhile: the buttons follow what is stored.
    emValidacao([this] { return validaSerie(); });
    txtPChave->setText(QStringLiteral("Voltei"));
    cmdLimpar->setFocus();
    // The focus handler refills the grids; without a visible window the focus never arrives.
    verificaRetorno();
}

void JanelaNotaMestre::verificaRetorno() {
    if (txtPChave->text().trimmed().isEmpty()) return;
    preencheGrades();
    txtPChave->clear();
}

}  // namespace vexqz::docs
