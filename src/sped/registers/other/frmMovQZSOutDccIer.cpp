#include "sped/registers/other/frmMovQZSOutDccIer.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "platform/MaskedEdit.h"
#include "sped/registers/other/OutrasSuporte.h"
#include "sped/registers/other/RegrasOutras.h"
#include "tools/frmBuscaCFT.h"
#include "tools/frmBuscaItemIn.h"
#include "tools/frmCalendar.h"

namespace vexqz {

using outras::Ampulheta;

namespace {
QString empresa() { return gSessao().gCodigoEmp; }
Valor numero(const QLineEdit* campo) { return Valor::parse(campo->text().trimmed()).value_or(Valor()); }
}  // namespace

frmMovQZSOutDccIer::frmMovQZSOutDccIer(QWidget* parent) : JanelaNfp(parent) {
    setObjectName(QStringLiteral("frmMovQZSOutDccIer"));
    setWindowTitle(CaptionJanela(titulo()));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    auto campo = [this](const QString& nome, int largura, int colunas, bool numerico = false) {
        QLineEdit* e = novoCampo(nome, largura, numerico);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (colunas + 2) + 8);
        e->setMaximumWidth(e->minimumWidth());
        return e;
    };
    auto data = [this](const QString& nome) {
        auto* d = new MaskedEdit(QStringLiteral("##/##/####"), this);
        d->setObjectName(nome);
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 14);
        d->setMaximumWidth(d->minimumWidth());
        connect(d, &QLineEdit::editingFinished, this, [d] {
            const QString t = d->typedText();
            if (t.size() == 6) d->setTypedText(DataComSeculo(t));
        });
        return d;
    };
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    txtInicial = data(QStringLiteral("txtInicial"));
    txtFinal = data(QStringLiteral("txtFinal"));
    optReceitas = new QRadioButton(QStringLiteral("Receitas"), this);
    optReceitas->setObjectName(QStringLiteral("optTipoNota0"));
    optReceitas->setChecked(true);
    optDespesas = new QRadioButton(QStringLiteral("Despesas"), this);
    optDespesas->setObjectName(QStringLiteral("optTipoNota1"));
    txtTipoEmpresaInicial = campo(QStringLiteral("txtTipoEmpresaInicial"), 1, 1);
    txtTipoEmpresaInicial->setText(QStringLiteral("C"));
    txtTipoEmpresaFinal = campo(QStringLiteral("txtTipoEmpresaFinal"), 1, 1);
    txtTipoEmpresaFinal->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial = campo(QStringLiteral("txtCódigoEmpresaInicial"), 5, 5);
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal = campo(QStringLiteral("txtCódigoEmpresaFinal"), 5, 5);
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    txtDocCRBInicial = campo(QStringLiteral("txtDocCRBInicial"), 10, 10);
    txtDocCRBFinal = campo(QStringLiteral("txtDocCRBFinal"), 10, 10);
    txtDocCRBFinal->setText(QStringLiteral("ZZZZZZZZZZ"));
    chkExportacao = new QCheckBox(QStringLiteral("Importação de Bens ou Serviços"), this);
    chkExportacao->setObjectName(QStringLiteral("chkExportação"));
    chkExportacao->setEnabled(false);
    txtPercBC = campo(QStringLiteral("txtPercBC"), 23, 10, true);
    txtIndOper = new QComboBox(this);
    txtIndOper->setObjectName(QStringLiteral("txtIndOper"));
    txtIndOper->addItems(outras::itensIndOper());
    txtIndOper->setCurrentIndex(-1);
    txtIndOper->setMinimumContentsLength(40);
    txtIndOper->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    txtMercadoria = campo(QStringLiteral("txtMercadoria"), 20, 20);
    lblDescricaoMercadoria = novaDescricao(QStringLiteral("lblDescriçãoMercadoria"));
    txtSTribPIS = campo(QStringLiteral("txtSTribPIS"), 2, 3);
    lblDescSTribPIS = novaDescricao(QStringLiteral("lblDescSTribPIS"));
    txtPercPIS = campo(QStringLiteral("txtPercPIS"), 23, 10, true);
    txtSTribCOFINS = campo(QStringLiteral("txtSTribCOFINS"), 2, 3);
    lblDescSTribCOFINS = novaDescricao(QStringLiteral("lblDescSTribCOFINS"));
    txtPercCOFINS = campo(QStringLiteral("txtPercCOFINS"), 23, 10, true);
    txtCodBCCred = campo(QStringLiteral("txtCodBCCred"), 2, 3);
    lblDescCodBCCred = novaDescricao(QStringLiteral("lblDescCodBCCred"));

    int l = 0;
    g->addWidget(novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade")), l, 0);
    g->addWidget(txtUnidade, l, 1);
    g->addWidget(lblDescUnidade, l, 2, 1, 4);
    ++l;
    auto* periodo = new QGroupBox(QStringLiteral("Data de Emissão/Chegada"), this);
    auto* pl = new QGridLayout(periodo);
    pl->addWidget(novoRotulo(QStringLiteral("lblInicial"), QStringLiteral("Inicial")), 0, 0);
    pl->addWidget(txtInicial, 0, 1);
    pl->addWidget(novoRotulo(QStringLiteral("lblFinal"), QStringLiteral("Final")), 0, 2);
    pl->addWidget(txtFinal, 0, 3);
    pl->setColumnStretch(4, 1);
    g->addWidget(periodo, l, 0, 1, 3);
    auto* tipo = new QGroupBox(QStringLiteral("Tipo"), this);
    auto* tl = new QHBoxLayout(tipo);
    tl->addWidget(optReceitas);
    tl->addWidget(optDespesas);
    g->addWidget(tipo, l, 3, 1, 3);
    ++l;
    auto* faixas = new QGroupBox(this);
    auto* fl = new QGridLayout(faixas);
    fl->addWidget(novoRotulo(QStringLiteral("lblTipo"), QStringLiteral("Tipo")), 0, 1);
    fl->addWidget(novoRotulo(QStringLiteral("lblEmpresa"), QStringLiteral("Empresa")), 0, 2);
    fl->addWidget(novoRotulo(QStringLiteral("lblDocCRB"), QStringLiteral("Tipo de Documento")), 0, 3);
    fl->addWidget(novoRotulo(QStringLiteral("lblLinhaInicial"), QStringLiteral("Inicial")), 1, 0);
    fl->addWidget(txtTipoEmpresaInicial, 1, 1);
    fl->addWidget(txtCodigoEmpresaInicial, 1, 2);
    fl->addWidget(txtDocCRBInicial, 1, 3);
    fl->addWidget(novoRotulo(QStringLiteral("lblLinhaFinal"), QStringLiteral("Final")), 2, 0);
    fl->addWidget(txtTipoEmpresaFinal, 2, 1);
    fl->addWidget(txtCodigoEmpresaFinal, 2, 2);
    fl->addWidget(txtDocCRBFinal, 2, 3);
    fl->setColumnStretch(4, 1);
    g->addWidget(faixas, l, 0, 1, 6);
    ++l;
    g->addWidget(chkExportacao, l, 0, 1, 3);
    g->addWidget(novoRotulo(QStringLiteral("lblPercBC"), QStringLiteral("% Base de Calculo")), l, 3, Qt::AlignRight);
    g->addWidget(txtPercBC, l, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblIndOper"), QStringLiteral("Indicador do Tipo da Operação")), l, 0);
    g->addWidget(txtIndOper, l, 1, 1, 5);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblMercadoria"), QStringLiteral("Código da Mercadoria/Serviço")), l, 0);
    g->addWidget(txtMercadoria, l, 1, 1, 2);
    g->addWidget(lblDescricaoMercadoria, l, 3, 1, 3);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribPIS"),
                            QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP")),
                 l, 0);
    g->addWidget(txtSTribPIS, l, 1);
    g->addWidget(lblDescSTribPIS, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPercPIS"), QStringLiteral("Aliquota de PIS")), l, 0);
    g->addWidget(txtPercPIS, l, 1, 1, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblSTribCOFINS"),
                            QStringLiteral("Código da Situação Tributária referente ao COFINS")),
                 l, 0);
    g->addWidget(txtSTribCOFINS, l, 1);
    g->addWidget(lblDescSTribCOFINS, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblPercCOFINS"), QStringLiteral("Aliquota de COFINS")), l, 0);
    g->addWidget(txtPercCOFINS, l, 1, 1, 2);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblCodBCCred"), QStringLiteral("Código da Base de Cálculo do Crédito")), l, 0);
    g->addWidget(txtCodBCCred, l, 1);
    g->addWidget(lblDescCodBCCred, l, 2, 1, 4);
    ++l;
    g->addWidget(novoRotulo(QStringLiteral("lblNota"), QStringLiteral("* Importa Empresas não cadastradas no aplicativo")),
                 l, 0, 1, 6);
    g->setColumnStretch(5, 1);
    raiz->addStretch(1);
    cmdIncluir = novoBotao(QStringLiteral("cmdIncluir"), QStringLiteral("&Importar"));
    cmdLimpar = novoBotao(QStringLiteral("cmdLimpar"), QStringLiteral("&Limpar"));
    cmdFim = novoBotao(QStringLiteral("cmdFim"), QStringLiteral("&Fim"));
    barraBotoes(raiz, {cmdIncluir, cmdLimpar, cmdFim});

    const QString emp = empresa();
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this, emp] {
                 outras::consulta(this, txtUnidade, QStringLiteral("Selecione uma Unidade"),
                                  QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                                  {emp});
             });
    for (MaskedEdit* d : {txtInicial, txtFinal})
        registra(d,
                 d == txtInicial ? QStringLiteral("Informe a data inicial a importar. F2 - Consulta o Calendário.")
                                 : QStringLiteral("Informe a data final a importar. F2 - Consulta o Calendário."),
                 [this, d] {
                     if (d == txtInicial) validaInicial();
                     else validaFinal();
                 },
                 [d] {
                     abreCalendarioDoCampo(d, false);
                     d->setFocus();
                 });
    auto parceiro = [this](QLineEdit* c) { return [this, c] { frmBuscaCFT::consulta(this, c); }; };
    registra(txtTipoEmpresaInicial, QStringLiteral("Informe o tipo de Empresa Inicial"),
             [this] { avanca(txtTipoEmpresaFinal); }, parceiro(txtTipoEmpresaInicial));
    registra(txtTipoEmpresaFinal, QStringLiteral("Informe o tipo de Empresa Final"),
             [this] { avanca(txtCodigoEmpresaInicial); }, parceiro(txtTipoEmpresaFinal));
    registra(txtCodigoEmpresaInicial, QStringLiteral("Informe o Código de Empresa inicial. F2 - Consulta Empresas"),
             [this] { avanca(txtCodigoEmpresaFinal); }, parceiro(txtCodigoEmpresaInicial));
    registra(txtCodigoEmpresaFinal, QStringLiteral("Informe o código da Empresa Final. F2 - Consulta Empresas"),
             [this] { avanca(txtDocCRBInicial); }, parceiro(txtCodigoEmpresaFinal));
    auto documento = [this, emp](QLineEdit* c) {
        return [this, c, emp] {
            outras::consulta(this, c, QStringLiteral("Selecione um Tipo de Documento"),
                             QStringLiteral("SELECT Codigo, Nome FROM DOCUMENTO WHERE CodigoEmp = ? AND SINAL = '1' "
                                            "ORDER BY NOME"),
                             {emp});
        };
    };
    registra(txtDocCRBInicial, QStringLiteral("Informe o Tipo de Documento inicial. F2 - Consulta Documentos."),
             [this] { avanca(txtDocCRBFinal); }, documento(txtDocCRBInicial));
    registra(txtDocCRBFinal, QStringLiteral("Informe o Tipo de Documento final. F2 - Consulta Documentos."),
             [this] { avanca(txtPercBC); }, documento(txtDocCRBFinal));
    registra(txtPercBC, QStringLiteral("Informe o percentual para base de calculo sobre valor do documento."),
             [this] { validaPercBC(); });
    registra(txtIndOper, QStringLiteral("Selecione o Tipo de operação."), [this] { validaIndOper(); });
    connect(txtIndOper, &QComboBox::activated, this, [this] { validaIndOper(); });
    registra(txtMercadoria,
             QStringLiteral("Informe o Código de Serviço padrão para NFS emitidas pelo própio. F2 - Consulta Códigos de "
                            "Itens"),
             [this] { validaMercadoria(); },
             [this] {
                 frmBuscaItemIn::consulta(this, txtMercadoria, QStringLiteral("QZSCadastroItem"));
                 txtMercadoria->setFocus();
             });
    registra(txtSTribPIS,
             QStringLiteral("Informe o Código da Situação Tributária referente ao PIS/PASEP. F2- Consulta Códigos"),
             [this] { validaSTribPIS(); },
             [this] {
                 outras::consulta(this, txtSTribPIS,
                                  QStringLiteral("Selecione um Código da Situação Tributária referente ao PIS"),
                                  QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTPis ORDER BY Codigo"));
             });
    registra(txtPercPIS, QStringLiteral("Informe a aliquota de PIS."), [this] { validaPercPIS(); });
    registra(txtSTribCOFINS,
             QStringLiteral("Informe o Código da Situação Tributária referente a COFINS. F2- Consulta Códigos"),
             [this] { validaSTribCOFINS(); },
             [this] {
                 outras::consulta(this, txtSTribCOFINS,
                                  QStringLiteral("Selecione um Código da Situação Tributária referente a COFINS"),
                                  QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFSTCofins ORDER BY Codigo"));
             });
    registra(txtPercCOFINS, QStringLiteral("Informe a aliquota de COFINS."), [this] { validaPercCOFINS(); });
    registra(txtCodBCCred, QStringLiteral("Informe o Código da Base de Cálculo do Crédito. F2- Consulta Códigos"),
             [this] { validaCodBCCred(); },
             [this] {
                 outras::consulta(this, txtCodBCCred, QStringLiteral("Selecione um Código da Base de Cálculo do Crédito"),
                                  QStringLiteral("SELECT Codigo, Descricao AS Nome FROM QZSRFBCCred ORDER BY Codigo"));
             });
    registraBotao(cmdIncluir, QStringLiteral("Importa Outras Receitas/Despesas conforme parâmetros informados"));
    registraBotao(cmdLimpar, QString());
    registraBotao(cmdFim, QStringLiteral("Terminar a execução do programa"));
    for (QRadioButton* o : {optReceitas, optDespesas})
        connect(o, &QRadioButton::clicked, this, [this] {
            chkExportacao->setEnabled(optDespesas->isChecked());
            chkExportacao->setChecked(false);
        });
    connect(cmdIncluir, &QPushButton::clicked, this, [this] { importa(); });
    connect(cmdLimpar, &QPushButton::clicked, this, [this] { limpa(); });
    connect(cmdFim, &QPushButton::clicked, this, [this] { close(); });
    cmdIncluir->setEnabled(false);
    resize(860, 560);
}

void frmMovQZSOutDccIer::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade && txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
}

bool frmMovQZSOutDccIer::validaCodigo(QLineEdit* campo, QLabel* descricao, int largura, const QString& sql,
                                      const QVariantList& params, const QString& branco, const QString& ausente,
                                      QString* extra) {
    descricao->clear();
    if (campo->text().trimmed().isEmpty()) return recusa(campo, branco, MsgIcon::Warning);
    campo->setText(padTexto(TiraApostrofo(campo->text()), largura));
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(sql, params + QVariantList{campo->text()});
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
        return false;
    }
    if (!r) return recusa(campo, ausente, MsgIcon::Warning);
    descricao->setText(r->value(0).toString().trimmed());
    if (extra) *extra = r->value(1).toString().trimmed();
    return true;
}

bool frmMovQZSOutDccIer::validaUnidade() { return validaUnidadeEm(txtUnidade, lblDescUnidade, txtInicial); }

bool frmMovQZSOutDccIer::validaInicial() {
    if (!validaData(txtInicial, QStringLiteral("Informe a data inicial a importar."))) return false;
    avanca(txtFinal);
    return true;
}

bool frmMovQZSOutDccIer::validaFinal() {
    cmdIncluir->setEnabled(false);
    if (!validaPeriodo(txtInicial, txtFinal, QStringLiteral("Informe a data inicial a importar."),
                       QStringLiteral("Informe a data final a importar.")))
        return false;
    cmdIncluir->setEnabled(true);
    avanca(txtTipoEmpresaInicial);
    return true;
}

bool frmMovQZSOutDccIer::validaPercentual(QLineEdit* campo, QWidget* proximo) {
    Valor v;
    if (const QString m = outras::checaTaxa(campo->text(), &v); !m.isEmpty()) return recusa(campo, m, MsgIcon::None);
    campo->setText(v.toDisplay(2));
    avanca(proximo);
    return true;
}

bool frmMovQZSOutDccIer::validaPercBC() { return validaPercentual(txtPercBC, txtIndOper); }
bool frmMovQZSOutDccIer::validaPercPIS() { return validaPercentual(txtPercPIS, txtSTribCOFINS); }
bool frmMovQZSOutDccIer::validaPercCOFINS() { return validaPercentual(txtPercCOFINS, txtCodBCCred); }

bool frmMovQZSOutDccIer::validaIndOper() {
    if (const QString m = outras::checaIndOper(txtIndOper->currentText(), &m_indOper); !m.isEmpty())
        return recusa(txtIndOper, m, MsgIcon::Warning);
    if (m_modo.isEmpty()) {
        // Only a warning: the rows carry the kind chosen.
        if (optDespesas->isChecked() && m_indOper != QLatin1String("0"))
            DialogService::instance().message(this, QStringLiteral("Tipo de operação não representa despesas"),
                                              MsgIcon::Warning);
        else if (optReceitas->isChecked() && m_indOper == QLatin1String("0"))
            DialogService::instance().message(this, QStringLiteral("Tipo de operação não representa receitas"),
                                              MsgIcon::Warning);
    }
    avanca(txtMercadoria);
    return true;
}

bool frmMovQZSOutDccIer::validaMercadoria() {
    if (!validaCodigo(txtMercadoria, lblDescricaoMercadoria, 20,
                      QStringLiteral("SELECT DESCRICAO FROM QZSCadastroItem WHERE CODIGOEMP = ? AND CodigoItem = ?"),
                      {empresa()}, QStringLiteral("Código de Item deverá ser informado"),
                      QStringLiteral("Código de Item não cadastrado, verifique e corrija")))
        return false;
    avanca(txtSTribPIS);
    return true;
}

bool frmMovQZSOutDccIer::validaSTribPIS() {
    m_creditoPis = false;
    QString repr;
    if (!validaCodigo(txtSTribPIS, lblDescSTribPIS, 2,
                      QStringLiteral("SELECT DESCRICAO, REPRCREDITO FROM QZSRFSTPis WHERE CODIGO = ?"), {},
                      QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP inválido. Não pode estar em "
                                     "branco"),
                      QStringLiteral("Código da Situação Tributária referente ao PIS/PASEP não cadastrado. Verifique e "
                                     "corrija"),
                      &repr))
        return false;
    m_creditoPis = repr == QLatin1String("S");
    avanca(txtPercPIS);
    return true;
}

bool frmMovQZSOutDccIer::validaSTribCOFINS() {
    m_creditoCofins = false;
    QString repr;
    if (!validaCodigo(txtSTribCOFINS, lblDescSTribCOFINS, 2,
                      QStringLiteral("SELECT DESCRICAO, REPRCREDITO FROM QZSRFSTCofins WHERE CODIGO = ?"), {},
                      QStringLiteral("Código da Situação Tributária referente a COFINS inválido. Não pode estar em "
                                     "branco"),
                      QStringLiteral("Código da Situação Tributária referente a COFINS não cadastrado. Verifique e "
                                     "corrija"),
                      &repr))
        return false;
    m_creditoCofins = repr == QLatin1String("S");
    avanca(txtPercCOFINS);
    return true;
}

bool frmMovQZSOutDccIer::validaCodBCCred() {
    lblDescCodBCCred->clear();
    if (txtCodBCCred->text().trimmed().isEmpty()) {
        if (m_creditoPis || m_creditoCofins)
            return recusa(txtCodBCCred, QStringLiteral("Código da Base de Cálculo do Crédito inválido. Não pode estar em branco"),
                          MsgIcon::Warning);
    } else if (!validaCodigo(txtCodBCCred, lblDescCodBCCred, 2,
                             QStringLiteral("SELECT DESCRICAO FROM QZSRFBCCred WHERE CODIGO = ?"), {}, {},
                             QStringLiteral("Código da Base de Cálculo do Crédito não cadastrado. Verifique e corrija"))) {
        return false;
    }
    avancaPrimeiroHabilitado({cmdIncluir, cmdFim});
    return true;
}

bool frmMovQZSOutDccIer::validaTudo() {
    if (!emValidacao([this] { return validaUnidade(); }) || !emValidacao([this] { return validaInicial(); }) ||
        !emValidacao([this] { return validaFinal(); }))
        return false;
    if (!optReceitas->isChecked() && !optDespesas->isChecked())
        return recusa(optReceitas,
                      QStringLiteral("Pelo menos um Tipo de operação deverá ser selecionado, verifique e corrija"),
                      MsgIcon::None);
    for (QLineEdit* t : {txtTipoEmpresaInicial, txtTipoEmpresaFinal})
        t->setText(TiraApostrofo(t->text()).left(1).leftJustified(1, QLatin1Char(' ')));
    for (QLineEdit* c : {txtCodigoEmpresaInicial, txtCodigoEmpresaFinal})
        c->setText((QStringLiteral("00000") + TiraApostrofo(c->text()).trimmed()).right(5));
    for (QLineEdit* d : {txtDocCRBInicial, txtDocCRBFinal}) d->setText(padTexto(TiraApostrofo(d->text()), 10));
    if (txtTipoEmpresaInicial->text() > txtTipoEmpresaFinal->text())
        return recusa(txtTipoEmpresaInicial, QStringLiteral("Tipo de Empresa inicial deve ser menor ou igual ao final."),
                      MsgIcon::Warning);
    if (txtTipoEmpresaInicial->text() + txtCodigoEmpresaInicial->text() >
        txtTipoEmpresaFinal->text() + txtCodigoEmpresaFinal->text())
        return recusa(txtCodigoEmpresaInicial, QStringLiteral("Empresa inicial deve ser menor ou igual ao final."),
                      MsgIcon::Warning);
    if (txtDocCRBInicial->text() > txtDocCRBFinal->text())
        return recusa(txtDocCRBInicial, QStringLiteral("Tipo de documento inicial maior que a final, verifique e corrija"),
                      MsgIcon::Warning);
    for (auto f : {&frmMovQZSOutDccIer::validaIndOper, &frmMovQZSOutDccIer::validaMercadoria,
                   &frmMovQZSOutDccIer::validaPercBC, &frmMovQZSOutDccIer::validaSTribPIS,
                   &frmMovQZSOutDccIer::validaPercPIS, &frmMovQZSOutDccIer::validaSTribCOFINS,
                   &frmMovQZSOutDccIer::validaPercCOFINS, &frmMovQZSOutDccIer::validaCodBCCred})
        if (!emValidacao([this, f] { return (this->*f)(); })) return false;
    return true;
}

ParametrosOutrasOperacoes frmMovQZSOutDccIer::parametros() const {
    ParametrosOutrasOperacoes p;
    p.empresa = empresa();
    p.unidade = txtUnidade->text();
    p.inicial = nfp::dataDe(txtInicial->typedText());
    p.final_ = nfp::dataDe(txtFinal->typedText());
    p.despesas = optDespesas->isChecked();
    p.importacao = p.despesas && chkExportacao->isChecked();
    p.tipoInicial = txtTipoEmpresaInicial->text();
    p.tipoFinal = txtTipoEmpresaFinal->text();
    p.codigoInicial = txtCodigoEmpresaInicial->text();
    p.codigoFinal = txtCodigoEmpresaFinal->text();
    p.documentoInicial = txtDocCRBInicial->text();
    p.documentoFinal = txtDocCRBFinal->text();
    p.percBC = numero(txtPercBC);
    p.percPis = numero(txtPercPIS);
    p.percCofins = numero(txtPercCOFINS);
    p.indOper = m_indOper;
    p.mercadoria = txtMercadoria->text();
    p.stribPis = txtSTribPIS->text();
    p.stribCofins = txtSTribCOFINS->text();
    p.bcCred = txtCodBCCred->text();
    return p;
}

void frmMovQZSOutDccIer::importa() {
    cmdLimpar->setEnabled(false);
    cmdFim->setEnabled(false);
    if (validaTudo()) {
        cmdIncluir->setEnabled(false);
        Ampulheta a;
        try {
            const ResultadoImportacaoOutras r = ImportacaoOutrasOperacoes(parametros(), this).executa();
            if (r.lidos == 0) {
                QApplication::restoreOverrideCursor();
                DialogService::instance().message(
                    this,
                    optDespesas->isChecked()
                        ? QStringLiteral("Não existem Despesas a importar para os parâmetros informados")
                        : QStringLiteral("Não existem Receitas a importar para os parâmetros informados"),
                    MsgIcon::None);
                QApplication::setOverrideCursor(Qt::WaitCursor);
            }
        } catch (const DatabaseError& e) {
            QApplication::restoreOverrideCursor();
            MostraErroBanco(e);
            nfp::encerraPrograma();
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
        txtInicial->setFocus();
    }
    cmdLimpar->setEnabled(true);
    cmdFim->setEnabled(true);
}

void frmMovQZSOutDccIer::limpa() {
    cmdIncluir->setEnabled(false);
    txtInicial->setTypedText(QString());
    txtFinal->setTypedText(QString());
    optReceitas->setChecked(true);
    chkExportacao->setChecked(false);
    chkExportacao->setEnabled(false);
    txtTipoEmpresaInicial->setText(QStringLiteral("C"));
    txtTipoEmpresaFinal->setText(QStringLiteral("T"));
    txtCodigoEmpresaInicial->setText(QStringLiteral("00000"));
    txtCodigoEmpresaFinal->setText(QStringLiteral("99999"));
    txtDocCRBInicial->clear();
    txtDocCRBFinal->setText(QStringLiteral("ZZZZZZZZZZ"));
    txtMercadoria->clear();
    lblDescricaoMercadoria->clear();
    for (QLineEdit* e : {txtPercBC, txtPercPIS, txtPercCOFINS}) e->setText(QStringLiteral("0"));
    for (QLineEdit* e : {txtSTribPIS, txtSTribCOFINS, txtCodBCCred}) e->clear();
    for (QLabel* d : {lblDescSTribPIS, lblDescSTribCOFINS, lblDescCodBCCred}) d->clear();
    txtInicial->setFocus();
}

}  // namespace vexqz
