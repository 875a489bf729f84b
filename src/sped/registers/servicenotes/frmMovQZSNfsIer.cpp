/*
 * Collects the parameters for importing service notes of three kinds and runs the import. Each
 * kind has a Secao holding its fields, which montaSecao creates and wires, so that Enter validates
 * a field and moves on, and F2 opens a lookup. validaTudo runs the same validators again for the
 * checked kinds, and they also rewrite the codes in normalised form. parametros then copies the
 * fields into the structure that importa hands to ImportacaoNotasServico, so validation belongs
 * before it. The receipts section lacks the service and tax fields, and the shared code relies on
 * those pointers being null there.
 */
#include "frame/FieldControls.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIer.h"

#include <QCheckBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "common/ErrorReport.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/goodsnotes/NfpSuporte.h"
#include "tools/frmBuscaItemIn.h"
#include "tools/Consulta.h"

namespace vexqz {

frmMovQZSNfsIer::frmMovQZSNfsIer(QWidget* parent)
    : JanelaImportacaoPeriodo({.dicaInicial = QStringLiteral("Informe a data inicial a importar. F2 - Consulta o Calendário."),
                               .dicaFinal = QStringLiteral("Informe a data final a importar. F2 - Consulta o Calendário."),
                               .vaziaInicial = QStringLiteral("Informe a data inicial a importar."),
                               .vaziaFinal = QStringLiteral("Informe a data final a importar.")},
                              parent) {
    setObjectName(QStringLiteral("frmMovQZSNfsIer"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    raiz->addLayout(topo);
    criaUnidadePeriodo(true);
    // The position in this list is a fixed contract: 0 is own issue, 1 is NRM and 2 is CPA.
    // validaTudo, depoisDaBase, verificaPagamentos and parametros all address the boxes by these
    // numbers.
    const char* tipos[] = {"Emissão própria", "Emissão de Terceiros (NRM)", "Emissão de Terceiros (CPA)"};
    for (int i = 0; i < 3; ++i) {
        chkTipoNota[i] = new QCheckBox(QString::fromUtf8(tipos[i]), this);
        chkTipoNota[i]->setObjectName(QStringLiteral("chkTipoNota%1").arg(i));
        chkTipoNota[i]->setChecked(true);
        // Qt emits clicked for user clicks but not for setChecked, so limpa can tick the boxes
        // again without starting the database check. All three boxes call it, but it returns at
        // once unless box 2 is checked.
        connect(chkTipoNota[i], &QCheckBox::clicked, this, [this] { verificaPagamentos(); });
    }
    topo->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), 0, 0);
    topo->addWidget(txtUnidade, 0, 1);
    topo->addWidget(lblDescUnidade, 0, 2, 1, 4);
    topo->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Data de Emissão/Chegada de:")), 1, 0);
    topo->addWidget(txtInicial, 1, 1);
    topo->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("até")), 1, 2, Qt::AlignRight);
    topo->addWidget(txtFinal, 1, 3);
    // Each box spans two columns, starting at 0, 2 and 4, so the row fills the six columns of the
    // grid.
    for (int i = 0; i < 3; ++i) topo->addWidget(chkTipoNota[i], 2, i * 2, 1, 2);
    topo->setColumnStretch(5, 1);
    // The suffix decides object names, the option's caption and its initial state. The flag adds
    // the service and tax fields, and the last number is the length of a document type code: 10
    // for own issue and payables, 5 for receipts.
    raiz->addWidget(montaSecao(propria, QStringLiteral("Informação padrão para Emissão Própria "), QString(), true, 10));
    raiz->addWidget(montaSecao(recebimentos, QStringLiteral("Informação padrão para Emissão de Terceiros (NRM) "),
                               QStringLiteral("Ter"), false, 5));
    raiz->addWidget(montaSecao(pagamentos, QStringLiteral("Informação padrão para Emissão de Terceiros (CPA) "),
                               QStringLiteral("CP"), true, 10));
    raiz->addWidget(novoRotulo(QStringLiteral("lblAviso"),
                               QStringLiteral("* Importa Empresas e Itens de Serviço não cadastrados no aplicativo")));
    raiz->addStretch(1);
    criaBotoes(raiz, QStringLiteral("Importa Notas Fiscais de Serviços conforme parâmetros informados"));
    resize(880, 640);
}

// Builds one group box and stores its widgets in s. The handlers keep a pointer to s, and the
// branches recognise a kind by comparing its address with the members, so s must be one of the
// window's own three sections and never a copy or a local.
QGroupBox* frmMovQZSNfsIer::montaSecao(Secao& s, const QString& titulo, const QString& sufixo, bool completa,
                                       int largura) {
    auto* caixa = new QGroupBox(titulo, this);
    auto* g = new QGridLayout(caixa);
    s.largura = largura;
    // Document field names use another suffix than the rest: "Ter" becomes "Ent", "CP" becomes
    // "EntCP" and an empty one becomes "CRB". The payables section therefore gets
    // txtDocEntCPInicial and txtDocEntCPFinal.
    const QString sfx = sufixo == QLatin1String("Ter") ? QStringLiteral("Ent") : sufixo == QLatin1String("CP") ? QStringLiteral("EntCP") : QStringLiteral("CRB");
    // max goes to novoCampo, while mostra only sets the visible width in characters. The tax
    // situation fields, for example, are created with 2 but drawn 3 wide.
    auto campo = [this](const QString& nome, int max, int mostra, bool numerico = false) {
        QLineEdit* e = novoCampo(nome, max, numerico);
        e->setFixedWidth(lineEditWidth(e, mostra));
        return e;
    };
    s.docInicial = campo(QStringLiteral("txtDoc%1Inicial").arg(sfx), largura, largura);
    s.docFinal = campo(QStringLiteral("txtDoc%1Final").arg(sfx), largura, largura);
    // The end of the range starts as all Z, which ranks above digits and other capitals in the
    // text comparison of validaTudo. It has to be set before the widths below, because keyBoxWidth
    // receives this text.
    s.docFinal->setText(QString(largura, QLatin1Char('Z')));
    // The range's far end ("ZZ…", wider than digits) shows whole.
    for (QLineEdit* d : {s.docInicial, s.docFinal}) d->setFixedWidth(keyBoxWidth(d, largura, s.docFinal->text()));
    const QString dicaDocs = QStringLiteral("Informe o Tipo de Documento inicial. F2 - Consulta Documentos.");
    const QString dicaDocsF = QStringLiteral("Informe o Tipo de Documento final. F2 - Consulta Documentos.");
    // l is the current grid row, and the last widget of a row advances it with l++. The credit
    // base therefore lands on row 1 in the receipts section and on row 5 in the full ones, after
    // the base percentage, service, PIS and COFINS rows.
    int l = 0;
    g->addWidget(novoRotulo(QStringLiteral("lblDoc") + sfx, QStringLiteral("Tipo de Documento de:")), l, 0);
    g->addWidget(s.docInicial, l, 1);
    g->addWidget(novoRotulo(QStringLiteral("lblDocAte") + sfx, QStringLiteral("até")), l, 2, Qt::AlignRight);
    g->addWidget(s.docFinal, l++, 3);
    // The document types each kind reads.
    QString sqlDocs;
    // These parameters and the query text serve own issue and payables only. For receipts sqlDocs
    // stays empty, since that query depends on the unit and is put together when the lookup opens.
    QVariantList pDocs{gSessao().gCodigoEmp};
    if (&s == &propria)
        sqlDocs = QStringLiteral("SELECT Codigo, Nome FROM DOCUMENTO WHERE CODIGOEMP = ? AND SINAL = '1' ORDER BY NOME");
    else if (&s == &pagamentos)
        sqlDocs = QStringLiteral("SELECT DISTINCT I.CODIGODOCUMENTO AS Codigo, D.NOME AS Nome FROM INFOFISCALP I, "
                                 "DOCUMENTO D WHERE I.CODIGOEMP = ? AND D.CODIGOEMP = I.CODIGOEMP AND D.CODIGO = "
                                 "I.CODIGODOCUMENTO ORDER BY 2");
    for (QLineEdit* d : {s.docInicial, s.docFinal}) {
        QLineEdit* prox = d == s.docInicial ? s.docFinal : nullptr;
        const QString dica = d == s.docInicial ? dicaDocs : dicaDocsF;
        Secao* sec = &s;
        // The next field must be read through sec when Enter is pressed: percBC and codBcCred are
        // created further down, so capturing their values here would store pointers not yet set.
        // In the receipts section percBC is null and the focus goes straight to the credit base.
        registra(
            d, dica, [this, prox, sec] { avanca(prox ? prox : (sec->percBC ? sec->percBC : sec->codBcCred)); },
            [this, d, sqlDocs, pDocs, sec] {
                const QString titulo = QStringLiteral("Selecione um Tipo de Documento");
                // The unit is read at this moment rather than when the window is built, so the
                // list follows whatever unit is typed now.
                if (sec == &recebimentos)
                    consultaCodigo(this, d, titulo,
                                   QStringLiteral("SELECT ATNFC_TIPO_NOTA AS CODIGO, ATNFC_DESC_ABREV AS Nome FROM "
                                                  "GRLATNFC WHERE ATNFC_EMPRESA = ? AND ATNFC_UNIDADE = ? AND "
                                                  "ATNFC_SINTEGRA NOT IN ") +
                                       kModelosOutrosRegistros + QStringLiteral(" ORDER BY 1"),
                                   {gSessao().gCodigoEmp, padTexto(TiraApostrofo(txtUnidade->text()), 8)});
                else
                    consultaCodigo(this, d, titulo, sqlDocs, pDocs);
            });
    }
    auto descricao = [this](const QString& nome) { return novaDescricao(nome); };
    // The tax-situation descriptions run to some 110 characters: three lines of about forty-five
    // show them whole (the credit bases beside or below them are shorter).
    auto descricaoLonga = [this](const QString& nome) {
        QLabel* l = novaDescricao(nome);
        l->setMinimumWidth(l->fontMetrics().averageCharWidth() * 46);
        setLeastHeight(l, l->fontMetrics().lineSpacing() * 3 + 2 * l->frameWidth() + 2);
        return l;
    };
    Secao* sec = &s;
    // Returns a handler that owns copies of the texts, because it runs long after montaSecao has
    // returned and its locals are gone.
    auto consulta = [this](QLineEdit* alvo, const QString& titulo, const QString& sql) {
        return [this, alvo, titulo, sql] { consultaCodigo(this, alvo, titulo, sql); };
    };
    // Skipped for receipts, which leaves these members as Secao initialises them. limpa and
    // validaTudo test them for null before use.
    if (completa) {
        const QString sx = sufixo;  // "" own, "CP" payables
        // This object name leaves the sx pattern: in the payables section the field is
        // txtPercBCEnt, while its label is lblPercBCCP. Anything that looks widgets up by name has
        // to follow that.
        s.percBC = campo(sx.isEmpty() ? QStringLiteral("txtPercBC") : QStringLiteral("txtPercBCEnt"), 6, 6, true);
        s.servico = campo(QStringLiteral("txtMercadoria") + sx, 20, 20);
        s.descServico = descricao(QStringLiteral("lblDescMercadoria") + sx);
        s.stPis = campo(QStringLiteral("txtSTribPIS") + sx, 2, 3);
        s.descPis = descricaoLonga(QStringLiteral("lblDescSTribPIS") + sx);
        s.percPis = campo(QStringLiteral("txtPercPIS") + sx, 6, 6, true);
        s.stCofins = campo(QStringLiteral("txtSTribCOFINS") + sx, 2, 3);
        s.descCofins = descricaoLonga(QStringLiteral("lblDescSTribCOFINS") + sx);
        s.percCofins = campo(QStringLiteral("txtPercCOFINS") + sx, 6, 6, true);
        g->addWidget(novoRotulo(QStringLiteral("lblPercBC") + sx, QStringLiteral("% Base de Calculo")), l, 0);
        g->addWidget(s.percBC, l++, 1);
        g->addWidget(novoRotulo(QStringLiteral("lblMercadoria") + sx, QStringLiteral("Código do Serviço")), l, 0);
        g->addWidget(s.servico, l, 1, 1, 3, Qt::AlignLeft);
        g->addWidget(s.descServico, l++, 4, 1, 2);
        g->addWidget(novoRotulo(QStringLiteral("lblSTribPIS") + sx,
                                QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP")),
                     l, 0);
        g->addWidget(s.stPis, l, 1);
        g->addWidget(s.descPis, l, 2, 1, 2);
        g->addWidget(novoRotulo(QStringLiteral("lblPercPIS") + sx, QStringLiteral("Aliquota de PIS")), l, 4,
                     Qt::AlignRight);
        g->addWidget(s.percPis, l++, 5);
        g->addWidget(novoRotulo(QStringLiteral("lblSTribCOFINS") + sx,
                                QStringLiteral("Código da Situação Tributária referente ao COFINS")),
                     l, 0);
        g->addWidget(s.stCofins, l, 1);
        g->addWidget(s.descCofins, l, 2, 1, 2);
        g->addWidget(novoRotulo(QStringLiteral("lblPercCOFINS") + sx, QStringLiteral("Aliquota de COFINS")), l, 4,
                     Qt::AlignRight);
        g->addWidget(s.percCofins, l++, 5);
        // The Enter handlers that check percentages move the focus here, because validaPercentual
        // serves several fields and doesn't know which one comes next. The validators for the
        // service, tax situation and credit base move it themselves.
        registra(s.percBC, QStringLiteral("Informe o percentual para base de calculo sobre valor do documento."),
                 [this, sec] {
                     if (validaPercentual(sec->percBC)) avanca(sec->servico);
                 });
        registra(
            s.servico,
            sx.isEmpty()
                ? QStringLiteral("Informe o Código de Serviço padrão para NFS emitidas pelo própio. F2 - Consulta Códigos de Itens")
                : QStringLiteral("Informe o Código de Serviço padrão para NFS emitidas por terceiros. F2 - Consulta Códigos de Itens"),
            [this, sec] { validaServico(*sec); },
            [this, sec] {
                frmBuscaItemIn::consulta(this, sec->servico, QStringLiteral("QZSCadastroItem"));
                sec->servico->setFocus();
            });
        // The boolean picks the tax: true works on the PIS fields and flag, false on those of
        // COFINS.
        registra(
            s.stPis, QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos"),
            [this, sec] { validaSituacao(*sec, true); },
            consulta(s.stPis, QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS"),
                     QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPIS ORDER BY Codigo")));
        registra(s.percPis, QStringLiteral("Informe a aliquota de PIS."), [this, sec] {
            if (validaPercentual(sec->percPis)) avanca(sec->stCofins);
        });
        registra(
            s.stCofins, QStringLiteral("Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos"),
            [this, sec] { validaSituacao(*sec, false); },
            consulta(s.stCofins, QStringLiteral("Selecione um Código da Situação Tributária referente a COFINS"),
                     QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCOFINS ORDER BY Codigo")));
        registra(s.percCofins, QStringLiteral("Informe a aliquota de COFINS."), [this, sec] {
            if (validaPercentual(sec->percCofins)) avanca(sec->codBcCred);
        });
    }
    const QString nomeBc = sufixo.isEmpty() ? QStringLiteral("txtCodBCCred")
                           : sufixo == QLatin1String("Ter") ? QStringLiteral("txtCodBCCredTer")
                                                            : QStringLiteral("txtCodBCCredTerCP");
    s.codBcCred = campo(nomeBc, 2, 3);
    // mid(3) drops the "txt" prefix, so txtCodBCCredTer gives lblDescCodBCCredTer here and
    // lblCodBCCredTer for the caption label.
    s.descBcCred = descricao(QStringLiteral("lblDesc") + nomeBc.mid(3));
    g->addWidget(novoRotulo(QStringLiteral("lbl") + nomeBc.mid(3), QStringLiteral("Código da Base de Cálculo do Crédito")),
                 l, 0);
    g->addWidget(s.codBcCred, l, 1);
    g->addWidget(s.descBcCred, l, 2, 1, 2);
    registra(s.codBcCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
             [this, sec] { validaBaseCredito(*sec); },
             consulta(s.codBcCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                      QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo")));
    const QString rotuloOpcao = sufixo.isEmpty() ? QStringLiteral("Exportação")
                                : sufixo == QLatin1String("Ter") ? QStringLiteral("Só Situação Tributária de Crédito")
                                                                 : QStringLiteral("Importação");
    // One member carries three different meanings: export for own issue, credit situations only
    // for receipts, and import for payables. parametros copies it to a separate parameter for
    // each.
    s.opcao = new QCheckBox(rotuloOpcao, caixa);
    s.opcao->setObjectName(sufixo.isEmpty() ? QStringLiteral("chkExportação")
                           : sufixo == QLatin1String("Ter") ? QStringLiteral("chkSitTribEntr")
                                                            : QStringLiteral("chkImportação"));
    // Only the receipts option starts checked; limpa restores the same default and has to be
    // changed together with this line.
    s.opcao->setChecked(sufixo == QLatin1String("Ter"));
    g->addWidget(s.opcao, l, 4, 1, 2);
    g->setColumnStretch(3, 1);
    return caixa;
}

// Brings the window back to its starting values, apart from the unit, which is left as typed. The
// null tests in the loops cover the receipts section, where only the document range, the credit
// base and the option exist.
void frmMovQZSNfsIer::limpa() {
    // While this button is disabled, depoisDaBase ends the Enter chain at cmdFim instead.
    cmdIncluir->setEnabled(false);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    for (QCheckBox* c : chkTipoNota) c->setChecked(true);
    for (Secao* s : {&propria, &recebimentos, &pagamentos}) {
        s->docInicial->clear();
        s->docFinal->setText(QString(s->largura, QLatin1Char('Z')));
        for (QLineEdit* e : {s->servico, s->stPis, s->stCofins, s->codBcCred})
            if (e) e->clear();
        for (QLineEdit* e : {s->percBC, s->percPis, s->percCofins})
            if (e) e->setText(QStringLiteral("0"));
        for (QLabel* d : {s->descServico, s->descPis, s->descCofins, s->descBcCred})
            if (d) d->clear();
        s->opcao->setChecked(s == &recebimentos);
    }
    txtInicial->setFocus();
}

// Chooses the field that follows the period: the own-issue range if box 0 is checked, otherwise
// the receipts range.
QWidget* frmMovQZSNfsIer::aposPeriodo() {
    return chkTipoNota[0]->isChecked() ? propria.docInicial : recebimentos.docInicial;
}

// Refuses text that doesn't read as a number, negative values and values above 100, so -1 and 101
// both fail. An accepted value is written back through mostra(2), and that rewritten text is what
// parametros reads later.
bool frmMovQZSNfsIer::validaPercentual(QLineEdit* campo) {
    const auto n = nfp::Numero::le(campo->text());
    if (!n || n->negativo() || n->acimaDe(100))
        return recusa(campo, QStringLiteral("Percentual inválido, verifique e corrija"), MsgIcon::None);
    campo->setText(n->mostra(2));
    return true;
}

// Valid only for sections built with the full fields, since servico and descServico are used
// without a null test. The description is cleared first, so a refused code never keeps the name of
// an earlier one. The padded code stays in the field and is the same text used in the lookup and
// in parametros.
bool frmMovQZSNfsIer::validaServico(Secao& s) {
    // The payables check only warns; its outcome doesn't affect the result of this validation.
    if (&s == &pagamentos) verificaPagamentos();
    s.descServico->clear();
    if (s.servico->text().trimmed().isEmpty())
        return recusa(s.servico, QStringLiteral("Código de Item deverá ser informado"), MsgIcon::Warning);
    s.servico->setText(padTexto(TiraApostrofo(s.servico->text()), 20));
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT DESCRICAO FROM QZSCadastroItem WHERE CODIGOEMP = ? AND CODIGOITEM = ?"),
        {gSessao().gCodigoEmp, s.servico->text()});
    if (!r) return recusa(s.servico, QStringLiteral("Código de Item não cadastrado, verifique e corrija"), MsgIcon::Warning);
    s.descServico->setText(r->value(0).toString().trimmed());
    avanca(s.stPis);
    return true;
}

// Besides checking the code, this records whether the situation represents credit, which is
// REPRCREDITO equal to "S". The flag drops to false before anything can fail, so a refused code
// leaves no stale credit behind. validaBaseCredito reads both flags, so the PIS and COFINS checks
// must come before it.
bool frmMovQZSNfsIer::validaSituacao(Secao& s, bool pis) {
    QLineEdit* campo = pis ? s.stPis : s.stCofins;
    QLabel* desc = pis ? s.descPis : s.descCofins;
    (pis ? s.creditoPis : s.creditoCofins) = false;
    desc->clear();
    const QString de = pis ? QStringLiteral("referente ao PIS/PASEP") : QStringLiteral("referente a COFINS");
    if (campo->text().trimmed().isEmpty())
        return recusa(campo, QStringLiteral("Código da Situação Tributária %1 inválido. Não pode estar em branco").arg(de),
                      MsgIcon::Warning);
    campo->setText(padTexto(TiraApostrofo(campo->text()), 2));
    // A table name can't be a bound parameter, so it is inserted from one of two literals, while
    // the typed code is bound.
    const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO, REPRCREDITO FROM %1 WHERE CODIGO = ?")
                                           .arg(pis ? QStringLiteral("QZSRFSTPis") : QStringLiteral("QZSRFSTCofins")),
                                       {campo->text()});
    if (!r)
        return recusa(campo, QStringLiteral("Código da Situação Tributária %1 não cadastrado. Verifique e corrija").arg(de),
                      MsgIcon::Warning);
    desc->setText(r->value(0).toString().trimmed());
    (pis ? s.creditoPis : s.creditoCofins) = r->value(1).toString() == QLatin1String("S");
    avanca(pis ? s.percPis : s.percCofins);
    return true;
}

// A section hands over to the one right after it when that one's box is checked; otherwise the
// chain ends at the buttons. The enabled test matters because a disabled button can't take the
// focus.
QWidget* frmMovQZSNfsIer::depoisDaBase(const Secao& s) const {
    if (&s == &propria && chkTipoNota[1]->isChecked()) return recebimentos.docInicial;
    if (&s == &recebimentos && chkTipoNota[2]->isChecked()) return pagamentos.docInicial;
    return cmdIncluir->isEnabled() ? static_cast<QWidget*>(cmdIncluir) : cmdFim;
}

// The credit base may stay empty only if neither tax situation represents credit. With PIS marked
// "S" and COFINS not, for instance, an empty code is refused. Receipts have no situation fields,
// so nothing in this window raises their flags.
bool frmMovQZSNfsIer::validaBaseCredito(Secao& s) {
    s.descBcCred->clear();
    if (s.codBcCred->text().trimmed().isEmpty()) {
        if (s.creditoPis || s.creditoCofins)
            return recusa(s.codBcCred,
                          QStringLiteral("Código da Base de Cálculo do Crédito inválido. Não pode estar em branco"),
                          MsgIcon::Warning);
        // Removes text made only of spaces, so that the import receives an empty code.
        s.codBcCred->clear();
        avanca(depoisDaBase(s));
        return true;
    }
    s.codBcCred->setText(padTexto(TiraApostrofo(s.codBcCred->text()), 2));
    const auto r = gBancoDados().first(QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"),
                                       {s.codBcCred->text()});
    if (!r)
        return recusa(s.codBcCred, QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija"),
                      MsgIcon::Warning);
    s.descBcCred->setText(r->value(0).toString().trimmed());
    avanca(depoisDaBase(s));
    return true;
}

// Warns when the unit and period hold no payables documents with fiscal information. It returns
// nothing and blocks nothing, and it stays silent while the unit or either date is missing or
// invalid, so a box can be ticked before the period is filled in.
void frmMovQZSNfsIer::verificaPagamentos() {
    if (!chkTipoNota[2]->isChecked() || txtUnidade->text().trimmed().isEmpty()) return;
    const QDate ini = nfp::dataDe(DataComSeculo(txtInicial->typedText()));
    const QDate fim = nfp::dataDe(DataComSeculo(txtFinal->typedText()));
    if (!ini.isValid() || !fim.isValid()) return;
    // Database errors are handled here because the method also runs straight from a checkbox
    // click, and Qt doesn't support exceptions leaving a slot.
    try {
        // The period is inclusive at both ends: it starts at 00:00:00 on the first day and runs to
        // 23:59:59 on the last, so an arrival at 15:00 on the final day still counts.
        const bool existe = gBancoDados().exists(
            QStringLiteral("SELECT 1 FROM DOCUMENTOP D, INFOFISCALP F WHERE D.CODIGOEMP = ? AND D.CODIGOUNIDADE = ? "
                           "AND D.CHEGADA BETWEEN ? AND ? AND F.CODIGOEMP = D.CODIGOEMP AND F.CODIGOUNIDADE = "
                           "D.CODIGOUNIDADE AND F.TIPOEMPRESA = D.TIPOEMPRESA AND F.CODIGOEMPRESA = D.CODIGOEMPRESA "
                           "AND F.CODIGODOCUMENTO = D.CODIGODOCUMENTO AND F.SERIE = D.SERIE AND F.NUMERO = D.NUMERO"),
            {gSessao().gCodigoEmp, padTexto(txtUnidade->text(), 8), QDateTime(ini, QTime(0, 0, 0)),
             QDateTime(fim, QTime(23, 59, 59))});
        if (!existe) {
            DialogService::instance().message(
                this,
                QStringLiteral("Não existem documentos no CPA com informações de NFS-e para a Unidade/período informado. "
                               "Verifique e corrija"),
                MsgIcon::Warning);
            activateWindow();
        }
    } catch (const DatabaseError& e) {
        reportDatabaseError(this, e);
    }
}

// Runs the checks in screen order and stops at the first refusal, so the user gets one refusal at
// a time. Unit and dates come first because the payables check inside validaServico uses them.
bool frmMovQZSNfsIer::validaTudo() {
    bool ok = emValidacao([this] { return validaUnidade(); }) && emValidacao([this] { return validaInicial(); }) &&
              emValidacao([this] { return validaFinal(); });
    if (ok && !chkTipoNota[0]->isChecked() && !chkTipoNota[1]->isChecked() && !chkTipoNota[2]->isChecked()) {
        recusa(chkTipoNota[0], QStringLiteral("Pelo menos um Tipo de Nota deverá ser selecionado, verifique e corrija"),
               MsgIcon::None);
        ok = false;
    }
    // This order must match the indexes of chkTipoNota, as the loop pairs them by position.
    Secao* secoes[] = {&propria, &recebimentos, &pagamentos};
    for (int i = 0; i < 3 && ok; ++i) {
        // Sections that aren't checked are skipped completely, so incomplete fields there don't
        // hold up the import.
        if (!chkTipoNota[i]->isChecked()) continue;
        Secao& s = *secoes[i];
        // Both ends are brought to the section's width before they are compared, because the
        // comparison is by text and not by numeric value.
        for (QLineEdit* d : {s.docInicial, s.docFinal}) d->setText(padTexto(TiraApostrofo(d->text()), s.largura));
        if (s.docInicial->text() > s.docFinal->text())
            return recusa(s.docInicial, QStringLiteral("Tipo de documento inicial maior que a final, verifique e corrija"),
                          MsgIcon::Warning);
        // Null for receipts, which go directly to the credit base. In the other sections both
        // situation checks run first and set the credit flags that decide whether an empty base is
        // allowed.
        if (s.servico) {
            ok = emValidacao([&] { return validaServico(s); }) && emValidacao([&] { return validaPercentual(s.percBC); }) &&
                 emValidacao([&] { return validaSituacao(s, true); }) &&
                 emValidacao([&] { return validaPercentual(s.percPis); }) &&
                 emValidacao([&] { return validaSituacao(s, false); }) &&
                 emValidacao([&] { return validaPercentual(s.percCofins); });
        }
        // Testing ok first keeps the credit base from raising a second message after an earlier
        // refusal.
        ok = ok && emValidacao([&] { return validaBaseCredito(s); });
    }
    return ok;
}

// Copies the fields of all three sections whether or not their box is checked; the three flags
// tell which kinds were chosen. Codes are taken as they stand, so they are in padded form only
// after validaTudo has run.
ParametrosImportacaoServicos frmMovQZSNfsIer::parametros() const {
    ParametrosImportacaoServicos p;
    p.unidade = txtUnidade->text();
    p.dataInicial = aaaammdd(DataComSeculo(txtInicial->typedText()));
    p.dataFinal = aaaammdd(DataComSeculo(txtFinal->typedText()));
    p.propria = chkTipoNota[0]->isChecked();
    p.terceirosNrm = chkTipoNota[1]->isChecked();
    p.terceirosCpa = chkTipoNota[2]->isChecked();
    p.docCrbInicial = propria.docInicial->text();
    p.docCrbFinal = propria.docFinal->text();
    p.percBC = nfp::typedValue(propria.percBC);
    p.percPis = nfp::typedValue(propria.percPis);
    p.percCofins = nfp::typedValue(propria.percCofins);
    p.servico = propria.servico->text();
    p.stribPis = propria.stPis->text();
    p.stribCofins = propria.stCofins->text();
    p.codBcCred = propria.codBcCred->text();
    p.exportacao = propria.opcao->isChecked();
    p.docEntInicial = recebimentos.docInicial->text();
    p.docEntFinal = recebimentos.docFinal->text();
    p.codBcCredTer = recebimentos.codBcCred->text();
    p.soCredito = recebimentos.opcao->isChecked();
    p.docCpInicial = pagamentos.docInicial->text();
    p.docCpFinal = pagamentos.docFinal->text();
    // In spite of the Ent in its name, this value comes from the payables section, like the Cp
    // members around it, and not from receipts.
    p.percBCEnt = nfp::typedValue(pagamentos.percBC);
    p.percPisCp = nfp::typedValue(pagamentos.percPis);
    p.percCofinsCp = nfp::typedValue(pagamentos.percCofins);
    p.servicoCp = pagamentos.servico->text();
    p.stribPisCp = pagamentos.stPis->text();
    p.stribCofinsCp = pagamentos.stCofins->text();
    p.codBcCredCp = pagamentos.codBcCred->text();
    p.importacao = pagamentos.opcao->isChecked();
    return p;
}

// r is assigned only once the import has returned. If executa gives false, the result is marked as
// interrupted, and its other members may still hold their initial values.
ResultadoImportacaoServicos frmMovQZSNfsIer::importa() {
    ResultadoImportacaoServicos r;
    if (!executa([&] { r = ImportacaoNotasServico(parametros(), this).executa(); })) r.interrompida = true;
    return r;
}

}  // namespace vexqz
