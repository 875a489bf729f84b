#include "sped/registers/servicenotes/frmMovQZSNfs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/Consultas.h"
#include "common/Dates.h"
#include "common/Session.h"
#include "common/Texto.h"
#include "frame/document/DocumentProtocol.h"
#include "platform/FlexGrid.h"
#include "platform/Help.h"
#include "platform/MaskedEdit.h"
#include "shell/WindowRegistry.h"
#include "sped/registers/goodsnotes/NfpDetalhe.h"
#include "sped/registers/servicenotes/frmMovQZSNfsCm.h"
#include "sped/registers/servicenotes/frmMovQZSNfsExl.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIer.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIm.h"
#include "sped/registers/servicenotes/frmMovQZSNfsIt.h"
#include "sped/registers/servicenotes/frmMovQZSNfsPr.h"
#include "tools/frmCalendar.h"
#include "tools/frmGridAll.h"

namespace vexqz {

using nfp::dataDe;
using nfp::marcaRotulo;

namespace {
const QStringList kPagamentos = {QStringLiteral("0 - À vista"), QStringLiteral("1 - A prazo"),
                                 QStringLiteral("9 - Sem pagamento")};
QString empresa() { return gSessao().gCodigoEmp; }
QString yyyymmdd(const QString& ddmmyyyy) {
    return ddmmyyyy.size() == 8 ? ddmmyyyy.mid(4, 4) + ddmmyyyy.mid(2, 2) + ddmmyyyy.left(2) : QString();
}
}  // namespace

frmMovQZSNfs::frmMovQZSNfs(QWidget* parent) : JanelaNotaMestre(parent) {
    setObjectName(QStringLiteral("frmMovQZSNfs"));
    setWindowTitle(CaptionJanela(titulo()));
    constroi();
    desabilitaManutencao();
}

void frmMovQZSNfs::constroi() {
    auto campo = [this](const QString& nome, int largura, int colunas, bool numerico = false) {
        QLineEdit* e = novoCampo(nome, largura, numerico);
        e->setMinimumWidth(e->fontMetrics().averageCharWidth() * (colunas + 2) + 8);
        if (!numerico) e->setMaximumWidth(e->minimumWidth() + e->fontMetrics().averageCharWidth() * 4);
        return e;
    };
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    raiz->addLayout(topo);

    auto* tipo = new QGroupBox(this);
    tipo->setObjectName(QStringLiteral("OptEmissão"));
    auto* tipoL = new QHBoxLayout(tipo);
    tipoL->setContentsMargins(6, 2, 6, 2);
    optPropria = new QRadioButton(QStringLiteral("Emissão própria"), tipo);
    optPropria->setObjectName(QStringLiteral("OptEmissão0"));
    optTerceiros = new QRadioButton(QStringLiteral("Emissão de Terceiros"), tipo);
    optTerceiros->setObjectName(QStringLiteral("OptEmissão1"));
    optPropria->setChecked(true);
    tipoL->addWidget(optPropria);
    tipoL->addWidget(optTerceiros);

    lblUnidade = novoRotulo(QStringLiteral("lblUnidade"), QStringLiteral("Unidade"));
    txtUnidade = campo(QStringLiteral("txtUnidade"), 8, 8);
    lblDescUnidade = novaDescricao(QStringLiteral("lblDescUnidade"));
    lblCodParticipante = novoRotulo(QStringLiteral("lblCodParticipante"), QStringLiteral("Código do Participante"));
    txtCodParticipante = campo(QStringLiteral("txtCodParticipante"), 14, 14);
    lblDescParticipante = novaDescricao(QStringLiteral("lblDescriçãoParticipante"));
    lblNumeroNota = novoRotulo(QStringLiteral("lblNumeroNota"), QStringLiteral("Número da Nota Fiscal"));
    txtNumeroNota = campo(QStringLiteral("txtNumeroNota"), 60, 18);
    lblSerie = novoRotulo(QStringLiteral("lblSerie"), QStringLiteral("Série"));
    txtSerie = campo(QStringLiteral("txtSerie"), 20, 8);
    txtSubSerie = campo(QStringLiteral("txtSubSerie"), 20, 8);
    txtDataEmissao = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtDataEmissao->setObjectName(QStringLiteral("txtDataEmissão"));
    txtDataExec = new MaskedEdit(QStringLiteral("##/##/####"), this);
    txtDataExec->setObjectName(QStringLiteral("txtDataExec"));
    for (MaskedEdit* d : {txtDataEmissao, txtDataExec})
        d->setMinimumWidth(d->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    txtChaveNFSE = campo(QStringLiteral("txtChaveNFSE"), 60, 40);
    chkCancelado = new QCheckBox(QStringLiteral("Nota Cancelada"), this);
    chkCancelado->setObjectName(QStringLiteral("chkCancelado"));
    txtTipoPagamento = new QComboBox(this);
    txtTipoPagamento->setObjectName(QStringLiteral("txtTipoPagamento"));
    txtTipoPagamento->addItems(kPagamentos);
    txtTipoPagamento->setCurrentIndex(-1);
    txtPChave = new QLineEdit(this);
    txtPChave->setObjectName(QStringLiteral("txtPChave"));
    txtPChave->hide();

    topo->addWidget(tipo, 0, 0, 1, 3);
    topo->addWidget(lblUnidade, 1, 0);
    topo->addWidget(txtUnidade, 1, 1);
    topo->addWidget(lblDescUnidade, 1, 2, 1, 3);
    topo->addWidget(lblCodParticipante, 2, 0);
    topo->addWidget(txtCodParticipante, 2, 1);
    topo->addWidget(lblDescParticipante, 2, 2, 1, 3);
    topo->addWidget(lblNumeroNota, 3, 0);
    topo->addWidget(txtNumeroNota, 3, 1, 1, 2, Qt::AlignLeft);
    topo->addWidget(lblSerie, 3, 3, Qt::AlignRight);
    topo->addWidget(txtSerie, 3, 4, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblSubSerie"), QStringLiteral("Subsérie")), 3, 5, Qt::AlignRight);
    topo->addWidget(txtSubSerie, 3, 6, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblDataEmissão"), QStringLiteral("Data de Emissão")), 4, 0);
    topo->addWidget(txtDataEmissao, 4, 1, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblDataExec"), QStringLiteral("Execução")), 4, 3, Qt::AlignRight);
    topo->addWidget(txtDataExec, 4, 4, Qt::AlignLeft);
    topo->addWidget(chkCancelado, 4, 5, 1, 2);
    topo->addWidget(novoRotulo(QStringLiteral("lblChaveNFSE"), QStringLiteral("Código de Verificação da NFS-e")), 5, 0);
    topo->addWidget(txtChaveNFSE, 5, 1, 1, 3, Qt::AlignLeft);
    topo->addWidget(novoRotulo(QStringLiteral("lblTipoPagamento"), QStringLiteral("Tipo de Pagamento")), 5, 4,
                    Qt::AlignRight);
    topo->addWidget(txtTipoPagamento, 5, 5, 1, 2);
    topo->setColumnStretch(2, 1);
    topo->setColumnStretch(7, 1);

    struct V {
        QLineEdit** campo;
        const char* nome;
        const char* rotulo;
        const char* msg;
    };
    const V valores[] = {
        {&txtValorTotalServ, "txtValorTotalServ", "Valor Total dos Serviços", "Valor total de serviços inválido, verifique e corrija"},
        {&txtValorTotalDesc, "txtValorTotalDesc", "Valor Total do Desconto", "Valor total do desconto inválido, verifique e corrija"},
        {&txtValorISS, "txtValorISS", "Valor do ISS", "Valor do ISS inválido, verifique e corrija"},
        {&txtBCPIS, "txtBCPIS", "Base Calculo do PIS/PASEP", "Valor da base de cálculo do PIS/Pasep inválido, verifique e corrija"},
        {&txtValorPIS, "txtValorPIS", "Valor do PIS", "Valor total do PIS/Pasep inválido, verifique e corrija"},
        {&txtValorRetPIS, "txtValorRetPIS", "Valor do PIS Retido na Fonte", "Valor do PIS/Pasep retido na fonte inválido, verifique e corrija"},
        {&txtBCCOFINS, "txtBCCOFINS", "Base Calculo da Cofins", "Valor da base de cálculo da Cofins inválido, verifique e corrija"},
        {&txtValorCOFINS, "txtValorCOFINS", "Valor da Cofins", "Valor total da Cofins inválido, verifique e corrija"},
        {&txtValorRetCOFINS, "txtValorRetCOFINS", "Valor da Cofins Retido na Fonte", "Valor da Cofins retido na fonte inválido, verifique e corrija"},
    };
    auto* valoresG = new QGridLayout;
    raiz->addLayout(valoresG);
    int i = 0;
    for (const V& v : valores) {
        *v.campo = campo(QLatin1String(v.nome), 23, 15, true);
        (*v.campo)->setText(QStringLiteral("0"));
        m_valores << *v.campo;
        m_msgValor.insert(*v.campo, QString::fromUtf8(v.msg));
        auto* r = new QLabel(QString::fromUtf8(v.rotulo), this);
        r->setObjectName(QStringLiteral("lbl") + QLatin1String(v.nome).mid(3));
        // Total, discount and ISS on the first row; PIS/Pasep and Cofins (base, value, withheld) below.
        const int linha = i < 3 ? 0 : (i < 6 ? 2 : 4), coluna = i % 3;
        valoresG->addWidget(r, linha, coluna);
        valoresG->addWidget(*v.campo, linha + 1, coluna);
        ++i;
    }
    valoresG->setColumnStretch(3, 1);

    criaGrades(raiz, 100, 170);

    criaBotoes(raiz, {QStringLiteral("cmdIncluir"), QStringLiteral("cmdAlterar"), QStringLiteral("cmdExcluir"),
                      QStringLiteral("cmdAnterior"), QStringLiteral("cmdPróximo"), QStringLiteral("cmdLimpar"),
                      QStringLiteral("cmdFim"), QStringLiteral("cmdExcluirLote"), QStringLiteral("cmdImportar")});

    registra(optPropria, QStringLiteral("Selecione o tipo de nota"), [this] { optPropria->click(); });
    registra(optTerceiros, QStringLiteral("Selecione o tipo de nota"), [this] { optTerceiros->click(); });
    connect(optPropria, &QRadioButton::clicked, this, [this] { m_tipoNota = QStringLiteral("S"); });
    connect(optTerceiros, &QRadioButton::clicked, this, [this] { m_tipoNota = QStringLiteral("E"); });
    registra(txtUnidade, QStringLiteral("Informe o Código da unidade da empresa. F2- Consulta Unidades."),
             [this] { validaUnidade(); },
             [this] {
                 consultaF2(txtUnidade, QStringLiteral("Selecione uma Unidade"),
                            QStringLiteral("SELECT Codigo, Nome FROM UNIDADE WHERE CodigoEmp = ? ORDER BY CODIGO"),
                            {empresa()});
             });
    registra(txtCodParticipante, QStringLiteral("Informe o Código do Participante. F2 - Consulta Participantes"),
             [this] { validaParticipante(); },
             [this] {
                 consultaF2(txtCodParticipante, QStringLiteral("Selecione um Código de Participante"),
                            QStringLiteral("SELECT CodParticipante as Codigo, RazaoSocial AS Nome FROM QZSCadastroPJPF "
                                           "WHERE CODIGOEMP = ? ORDER BY CodParticipante"),
                            {empresa()});
             });
    registra(txtNumeroNota, QStringLiteral("Informe o Número da Nota Fiscal de Serviço."), [this] { validaNumero(); },
             [this] {
                 // The unit as stored: the typed text travels as a parameter, padded to its width.
                 consultaF2(txtNumeroNota, QStringLiteral("Selecione um Número de Nota Fiscal"),
                            QStringLiteral("SELECT Numero as Codigo, Serie AS Nome FROM QZSFisNFSrM WHERE CODIGOEMP = ? "
                                           "AND CODIGOUNIDADE = ? ORDER BY 1 DESC "),
                            {empresa(), padTexto(TiraApostrofo(txtUnidade->text()), 8)});
             });
    registra(txtSerie, QStringLiteral("Informe a Série do Documento "), [this] { validaSerie(); });
    registra(txtSubSerie, QStringLiteral("Informe a subsérie da Nota Fiscal de Serviço."), [this] {
        txtSubSerie->setText(padTexto(TiraApostrofo(txtSubSerie->text()), 20));
        avanca(txtDataEmissao);
    });
    registra(txtDataEmissao,
             QStringLiteral("Informe a data de Emissão da Nota Fiscal de Serviço. F2 - Consulta o Calendário."),
             [this] { validaDataEmissao(); }, [this] { calendario(txtDataEmissao); });
    registra(txtDataExec,
             QStringLiteral("Informe a data de Execução/Conclusão do Serviço. F2 - Consulta o Calendário."),
             [this] { validaDataExec(); }, [this] { calendario(txtDataExec); });
    registra(txtChaveNFSE,
             QStringLiteral("Informe a Chave/Código de Verificação da nota fiscal de serviço eletrônica."), [this] {
                 txtChaveNFSE->setText(padTexto(TiraApostrofo(txtChaveNFSE->text()), 60));
                 avanca(txtTipoPagamento);
             });
    registra(txtTipoPagamento, QStringLiteral("Selecione o tipo de pagamento."), [this] { validaPagamento(); });
    connect(txtTipoPagamento, &QComboBox::activated, this, [this] { validaPagamento(); });
    const QStringList dicas = {
        QStringLiteral("Informe o valor total do documento fiscal."),
        QStringLiteral("Informe o valor do desconto discriminado no documento fiscal."),
        QStringLiteral("Informe o Valor do ISS referente aos serviços constantes no documento fiscal."),
        QStringLiteral("Informe o valor da base de cálculo do PIS/Pasep referente ao documento fiscal."),
        QStringLiteral("Informe o valor total do PIS/Pasep referente ao documento fiscal."),
        QStringLiteral("Informe o valor do PIS/Pasep retido na fonte correspondente aos serviços constantes no "
                       "documento fiscal."),
        QStringLiteral("Informe o valor da base de cálculo da Cofins referente ao documento fiscal."),
        QStringLiteral("Informe o valor total da Cofins referente ao documento fiscal."),
        QStringLiteral("Informe o valor da Cofins retido na fonte correspondente aos serviços constantes no "
                       "documento fiscal."),
    };
    for (int k = 0; k < m_valores.size(); ++k) {
        QLineEdit* e = m_valores[k];
        m_proximoValor.insert(e, k + 1 < m_valores.size() ? m_valores[k + 1] : nullptr);
        registra(e, dicas[k], [this, e] { validaValor(e); });
    }

    ligaBotoes(QStringLiteral("Incluir um nova Nota Fiscal de Serviço no cadastro"),
               QStringLiteral("Alterar os dados da Nota Fiscal de Serviço"),
               QStringLiteral("Excluir os dados da Nota Fiscal de Serviço no cadastro"));
    completaSeculo({txtDataEmissao, txtDataExec});
    preencheGrades();
    resize(1010, 700);
}

void frmMovQZSNfs::desligaRotulos(int aPartirDe) {
    QLabel* rotulos[] = {lblUnidade, lblCodParticipante, lblNumeroNota, lblSerie};
    for (int i = aPartirDe; i < 4; ++i) marcaRotulo(rotulos[i], false);
}

void frmMovQZSNfs::focoRecebido(QWidget* campo) {
    if (campo == txtUnidade) {
        if (txtUnidade->text().trimmed().isEmpty()) txtUnidade->setText(PrimeiraUnidade());
        desligaRotulos(0);
    } else if (campo == txtCodParticipante) {
        desligaRotulos(1);
    } else if (campo == txtNumeroNota) {
        desligaRotulos(2);
    } else if (campo == txtSerie) {
        desligaRotulos(3);
    } else if (campo == cmdLimpar) {
        verificaRetorno();
    }
    if (campo == txtUnidade || campo == txtNumeroNota || campo == txtSerie) desabilitaManutencao();
}

ChaveNotaServico frmMovQZSNfs::chave() const {
    return {empresa(), txtUnidade->text(), m_tipoNota, txtCodParticipante->text(), txtNumeroNota->text(),
            txtSerie->text()};
}

// ---- field validations ------------------------------------------------------------------

bool frmMovQZSNfs::validaUnidade() {
    if (!validaUnidadeEm(txtUnidade, lblDescUnidade, txtCodParticipante)) return false;
    marcaRotulo(lblUnidade, true);
    return true;
}

bool frmMovQZSNfs::validaParticipante() {
    lblDescParticipante->clear();
    if (txtCodParticipante->text().trimmed().isEmpty())
        return recusa(txtCodParticipante, QStringLiteral("Código inválido, não pode ser brancos"), MsgIcon::Warning);
    txtCodParticipante->setText(padTexto(TiraApostrofo(txtCodParticipante->text()), 14));
    const auto r = gBancoDados().first(
        QStringLiteral("SELECT RAZAOSOCIAL FROM QZSCadastroPJPF WHERE CODIGOEMP = ? AND CODPARTICIPANTE = ?"),
        {empresa(), txtCodParticipante->text()});
    if (!r)
        return recusa(txtCodParticipante, QStringLiteral("Código de participante não cadastrado, verifique e corrija"),
                      MsgIcon::Warning);
    lblDescParticipante->setText(r->value(0).toString().trimmed());
    marcaRotulo(lblCodParticipante, true);
    avanca(txtNumeroNota);
    return true;
}

bool frmMovQZSNfs::validaNumero() {
    if (txtNumeroNota->text().trimmed().isEmpty())
        return recusa(txtNumeroNota, QStringLiteral("Número inválido, não pode ser brancos"), MsgIcon::Warning);
    const QString t = TiraApostrofo(txtNumeroNota->text()).trimmed();
    // "SN" or plain digits: a sign or a decimal mark makes no note number.
    bool valido = t == QLatin1String("SN");
    if (!valido) {
        valido = true;
        for (QChar c : t) valido = valido && c.isDigit();
    }
    if (!valido) return recusa(txtNumeroNota, QStringLiteral("Número inválido, verifique e corrija"), MsgIcon::Warning);
    txtNumeroNota->setText(padTexto(t, 60));
    txtNumeroNota->setCursorPosition(0);
    marcaRotulo(lblNumeroNota, true);
    avanca(txtSerie);
    return true;
}

void frmMovQZSNfs::normalizaChave() {
    txtUnidade->setText(padTexto(TiraApostrofo(txtUnidade->text()), 8));
    txtCodParticipante->setText(padTexto(TiraApostrofo(txtCodParticipante->text()), 14));
    txtNumeroNota->setText(padTexto(TiraApostrofo(txtNumeroNota->text()).trimmed(), 60));
    txtSerie->setText(padTexto(TiraApostrofo(txtSerie->text()), 20));
    mostraInicio();
}

void frmMovQZSNfs::mostraInicio() {
    // The padded key fields are wider than the boxes: show their start, not their trailing blanks.
    for (QLineEdit* e : {txtUnidade, txtCodParticipante, txtNumeroNota, txtSerie, txtSubSerie, txtChaveNFSE})
        e->setCursorPosition(0);
}

bool frmMovQZSNfs::validaSerie() {
    normalizaChave();
    // An own note is named by unit, number and series: the participant is left out of its look-up.
    QString sql = QStringLiteral("SELECT * FROM QZSFisNFSrM WHERE CODIGOEMP = ? AND CODIGOUNIDADE = ? AND TIPONOTA = ?");
    QVariantList p = {empresa(), txtUnidade->text(), m_tipoNota};
    if (m_tipoNota == QLatin1String("E")) {
        sql += QStringLiteral(" AND CODPARTICIPANTE = ?");
        p << txtCodParticipante->text();
    }
    sql += QStringLiteral(" AND NUMERO = ? AND SERIE = ? ORDER BY CODIGOEMP, CODIGOUNIDADE, TIPONOTA, "
                          "CODPARTICIPANTE, NUMERO, SERIE");
    p << txtNumeroNota->text() << txtSerie->text();
    std::optional<QSqlRecord> r;
    try {
        r = gBancoDados().first(sql, p);
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
        nfp::encerraPrograma();
        return false;
    }
    if (r) {
        if (m_modo.isEmpty()) {
            mostraNota(*r);
            preencheGrades();
        } else if (m_lidoChave != chave().params()) {
            m_lido = *r;
            m_lidoChave = chave().params();
        }
        cmdIncluir->setEnabled(false);
        for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(true);
    } else {
        cmdIncluir->setEnabled(true);
        for (QPushButton* b : {cmdAlterar, cmdExcluir, cmdExcluirLote}) b->setEnabled(false);
        if (m_modo.isEmpty()) preencheGrades();
    }
    marcaRotulo(lblSerie, true);
    avanca(txtSubSerie);
    return true;
}

bool frmMovQZSNfs::validaDataEmissao() {
    if (!validaData(txtDataEmissao, QStringLiteral("Informe a data de Emissão da Nota Fiscal."))) return false;
    avanca(txtDataExec);
    return true;
}

bool frmMovQZSNfs::validaDataExec() {
    // The mode in force when the check started: the nested emission check must not change it.
    const QString modo = m_modo;
    QString t = txtDataExec->typedText();
    if (t.trimmed().isEmpty()) {
        avanca(txtChaveNFSE);
        return true;
    }
    t = DataComSeculo(t);
    const QDate d = dataDe(t);
    if (!d.isValid())
        return recusa(txtDataExec, QStringLiteral("Data Execução/Conclusão do Serviço inválida. Verifique e corrija."),
                      MsgIcon::Warning);
    txtDataExec->setTypedText(d.toString(QStringLiteral("ddMMyyyy")));
    if (d > DataServidor().date())
        return recusa(txtDataExec,
                      QStringLiteral("Data Execução/Conclusão do Serviço não pode ser a futuro. Verifique e corrija."),
                      MsgIcon::Warning);
    if (!emValidacao([this] { return validaDataEmissao(); })) return false;
    const QDate emissao = dataDe(txtDataEmissao->typedText());
    if (d < emissao)
        return recusa(txtDataExec,
                      QStringLiteral("Data Execução/Conclusão do Serviço não pode ser menor que a emissão do "
                                     "documento. Verifique e corrija."),
                      MsgIcon::Warning);
    if (modo.isEmpty() && d.toString(QStringLiteral("yyyyMM")) > emissao.toString(QStringLiteral("yyyyMM")))
        DialogService::instance().message(
            this,
            QStringLiteral("ATENÇÃO! Data Execução/Conclusão do Serviço não pode ser maior que o período de escrituração."),
            MsgIcon::Warning);
    avanca(txtChaveNFSE);
    return true;
}

bool frmMovQZSNfs::validaPagamento() {
    m_codPagamento.clear();
    const QString t = txtTipoPagamento->currentText();
    if (t.trimmed().isEmpty())
        return recusa(txtTipoPagamento, QStringLiteral("Tipo de pagamento deverá ser informado"), MsgIcon::Warning);
    if (!QStringLiteral("019").contains(t.at(0)))
        return recusa(txtTipoPagamento, QStringLiteral("Tipo de pagamento inválido, verifique e corrija"),
                      MsgIcon::Warning);
    m_codPagamento = t.left(1);
    avanca(txtValorTotalServ);
    return true;
}

bool frmMovQZSNfs::validaValor(QLineEdit* campo) {
    const auto n = nfp::Numero::le(campo->text());
    if (!n || n->negativo() || n->acimaDoLimite() || (campo == txtValorTotalServ && n->zero()))
        return recusa(campo, m_msgValor.value(campo), MsgIcon::None);
    campo->setText(n->mostra(2));
    if (QWidget* prox = m_proximoValor.value(campo)) avanca(prox);
    else avancaPrimeiroHabilitado({cmdIncluir, cmdAlterar, cmdFim});
    return true;
}

bool frmMovQZSNfs::validaTudo() {
    txtSubSerie->setText(padTexto(TiraApostrofo(txtSubSerie->text()), 20));
    txtChaveNFSE->setText(padTexto(TiraApostrofo(txtChaveNFSE->text()), 60));
    QList<std::function<bool()>> passos = {
        [this] { return validaUnidade(); },      [this] { return validaParticipante(); },
        [this] { return validaNumero(); },       [this] { return validaSerie(); },
        [this] { return validaDataEmissao(); },  [this] { return validaDataExec(); },
        [this] { return validaPagamento(); }};
    for (QLineEdit* e : m_valores) passos << [this, e] { return validaValor(e); };
    for (const auto& passo : passos)
        if (!emValidacao(passo)) return false;
    auto positivo = [](QLineEdit* e) {
        const auto n = nfp::Numero::le(e->text());
        return n && !n->zero() && !n->negativo();
    };
    // A note carries the contribution or the amount withheld, not both.
    for (auto [valor, retido] : {std::pair{txtValorPIS, txtValorRetPIS}, std::pair{txtValorCOFINS, txtValorRetCOFINS}})
        if (positivo(valor) && positivo(retido))
            return recusa(valor, QStringLiteral("Valor deverá ser de contribuição ou crédito, verifique e corrija"),
                          MsgIcon::None);
    return true;
}

// ---- maintenance --------------------------------------------------------------------------

void frmMovQZSNfs::limpa() {
    desligaRotulos(0);
    for (QLineEdit* e : {txtUnidade, txtCodParticipante, txtNumeroNota, txtSerie, txtSubSerie, txtChaveNFSE}) e->clear();
    txtDataEmissao->setTypedText(QString());
    txtDataExec->setTypedText(QString());
    optPropria->setChecked(true);
    m_tipoNota = QStringLiteral("S");
    lblDescUnidade->clear();
    lblDescParticipante->clear();
    for (QLineEdit* e : m_valores) e->setText(QStringLiteral("0"));
    chkCancelado->setChecked(false);
    preencheGrades();
    desabilitaManutencao();
    txtUnidade->setFocus();
}

CabecalhoNotaServico frmMovQZSNfs::cabecalho() const {
    CabecalhoNotaServico c;
    c.chave = chave();
    c.subserie = txtSubSerie->text();
    c.status = chkCancelado->isChecked() ? QStringLiteral("02") : QStringLiteral("00");
    c.codNfse = txtChaveNFSE->text();
    c.dataEmissao = yyyymmdd(txtDataEmissao->typedText());
    c.dataConclusao = txtDataExec->typedText().trimmed().isEmpty() ? QStringLiteral("00000000")
                                                                    : yyyymmdd(txtDataExec->typedText());
    auto v = [](QLineEdit* e) {
        const auto n = nfp::Numero::le(e->text());
        return n ? n->valor() : Valor();
    };
    c.valorTotalServ = v(txtValorTotalServ);
    c.valorTotalDesc = v(txtValorTotalDesc);
    c.baseCalcPis = v(txtBCPIS);
    c.valorTotPis = v(txtValorPIS);
    c.valorRetPis = v(txtValorRetPIS);
    c.baseCalcCofins = v(txtBCCOFINS);
    c.valorTotCofins = v(txtValorCOFINS);
    c.valorRetCofins = v(txtValorRetCOFINS);
    c.valorIss = v(txtValorISS);
    c.tipoPagamento = m_codPagamento;
    return c;
}

void frmMovQZSNfs::inclui() {
    incluiNota([this] { ServiceNoteGateway(gBancoDados()).insereCabecalho(cabecalho()); });
}

void frmMovQZSNfs::altera() {
    ServiceNoteGateway notas(gBancoDados());
    alteraNota([&] { return notas.le(chave()); },
               [&](const QSqlRecord& lido) { return notas.alteraCabecalho(cabecalho(), lido); });
}

void frmMovQZSNfs::exclui() {
    const ChaveNotaServico k = chave();
    ServiceNoteGateway notas(gBancoDados());
    excluiNota([&] { return notas.contaLinhas(k); },
               QStringLiteral("Nota Fiscal possui itens cadastrados.\n\rConfirma a exclusão? "),
               [&] { return notas.exclui(k); });
}

QVector<docs::JanelaNotaMestre::CampoNavegacao> frmMovQZSNfs::camposNavegacao() const {
    return {{txtUnidade, QStringLiteral("CODIGOUNIDADE"), QString(8, QLatin1Char(' ')), QString(8, QLatin1Char('Z'))},
            {txtCodParticipante, QStringLiteral("CODPARTICIPANTE"), QString(14, QLatin1Char(' ')),
             QString(14, QLatin1Char('Z')), true},
            {txtNumeroNota, QStringLiteral("NUMERO"), QString(60, QLatin1Char(' ')), QString(60, QLatin1Char('Z'))},
            {txtSerie, QStringLiteral("SERIE"), QString(20, QLatin1Char(' ')), QString(20, QLatin1Char('Z'))}};
}

void frmMovQZSNfs::mostraNota(const QSqlRecord& r) {
    m_lido = r;
    auto texto = [&r](const char* c) { return r.value(QLatin1String(c)).toString(); };
    txtUnidade->setText(texto("CODIGOUNIDADE"));
    m_tipoNota = texto("TIPONOTA");
    (m_tipoNota == QLatin1String("S") ? optPropria : optTerceiros)->setChecked(true);
    txtCodParticipante->setText(texto("CODPARTICIPANTE"));
    txtNumeroNota->setText(texto("NUMERO"));
    txtSerie->setText(texto("SERIE"));
    txtSubSerie->setText(texto("SUBSERIE"));
    auto data = [&](MaskedEdit* campo, const char* coluna) {
        const QString v = texto(coluna);
        const QString ddmmyyyy = v.size() == 8 ? v.mid(6, 2) + v.mid(4, 2) + v.left(4) : QString();
        campo->setTypedText(dataDe(ddmmyyyy).isValid() ? ddmmyyyy : QString());
    };
    data(txtDataEmissao, "DATAEMISSAO");
    data(txtDataExec, "DATACONCLUSAO");
    const QList<QPair<QLineEdit*, const char*>> valores = {
        {txtValorTotalServ, "VALORTOTALSERV"}, {txtValorTotalDesc, "VALORTOTALDESC"}, {txtBCPIS, "BASECALCPIS"},
        {txtValorPIS, "VALORTOTPIS"},          {txtValorRetPIS, "VALORRETPIS"},        {txtBCCOFINS, "BASECALCCOFINS"},
        {txtValorCOFINS, "VALORTOTCOFINS"},    {txtValorRetCOFINS, "VALORRETCOFINS"},  {txtValorISS, "VALORISS"}};
    for (const auto& [campo, coluna] : valores) campo->setText(nfp::mostraBanco(r.value(QLatin1String(coluna)), 2));
    chkCancelado->setChecked(texto("STATUS") == QLatin1String("02"));
    const QString pag = texto("TIPOPAGAMENTO");
    const int ip = pag == QLatin1String("0") ? 0 : pag == QLatin1String("1") ? 1 : pag == QLatin1String("9") ? 2 : -1;
    txtTipoPagamento->setCurrentIndex(ip);
    if (ip >= 0) emValidacao([this] { return validaPagamento(); });
    m_codPagamento = pag;
    txtChaveNFSE->setText(nfp::semBrancosFinais(texto("CODNFSE")));
    mostraInicio();
    m_lidoChave = chave().params();
    lblDescUnidade->setText(NomeUnidade(empresa(), txtUnidade->text(), QString()).trimmed());
    lblDescParticipante->setText(RazaoSocialParticipanteSped(txtCodParticipante->text().trimmed(), QString()).trimmed());
}

// ---- detail grids -------------------------------------------------------------------------

void frmMovQZSNfs::preencheGrade(int g) {
    static const QStringList itens = {"Linha",          "Serviço",       "Importação",    "Valor Total Serv.",
                                      "Valor Total Desc.", "Cod.BC.Cred", "S.Trib.PIS",    "Base Calc.PIS",
                                      "Aliq. PIS",      "Valor PIS",     "S.Trib.COFINS", "Base Calc.COFINS",
                                      "Aliq. COFINS",   "Valor COFINS",  "Conta Contábil", "Centro de Custo",
                                      "Descrição"};
    static const QStringList imp = {"Data do Pag.",  "Valor Total Serv.", "Base Calc.PIS",
                                    "Valor PIS",     "Data Pag. PIS",     "Base Calc.COFINS",
                                    "Valor COFINS",  "Data Pag. COFINS",  "Local Execução"};
    static const QStringList proc = {"Nº do Processo", "Origem"};
    static const QStringList compl_ = {"Código", "Informação Complementar do Documento Fiscal",
                                       "Descrição do Código Complementar"};
    const QStringList* headings[] = {&itens, &imp, &proc, &compl_};
    QSet<int> numeros, centro;
    if (g == Itens) numeros = {3, 4, 7, 8, 9, 11, 12, 13};
    if (g == Importacao) {
        numeros = {1, 2, 3, 5, 6};
        centro = {4, 7};
    }
    FlexGrid* grid = iniciaGrade(g, *headings[g], numeros, centro);
    const ChaveNotaServico k = chave();
    auto rt = nfp::semBrancosFinais;
    auto num = [](const QVariant& v) { return nfp::mostraBanco(v, 2); };
    auto data = [](const QString& v) {
        return v.size() == 8 && v != QLatin1String("00000000") ? v.mid(6, 2) + QLatin1Char('/') + v.mid(4, 2) +
                                                                     QLatin1Char('/') + v.left(4)
                                                               : QString();
    };
    try {
        if (g == Itens) {
            QSqlQuery q = gBancoDados().select(
                QStringLiteral("SELECT * FROM QZSFisNFSrIt WHERE ") + nfs::condicaoChave() + QStringLiteral(" ORDER BY LINHA"),
                k.params());
            while (q.next()) {
                auto v = [&q](const char* c) { return q.value(QLatin1String(c)); };
                auto s = [&q](const char* c) { return q.value(QLatin1String(c)).toString(); };
                const QString o = s("ORIGEM");
                grid->addRow({s("LINHA"), rt(s("SERVICO")),
                              o == QLatin1String("0")   ? QStringLiteral("0 - Operação no Mercado Interno")
                              : o == QLatin1String("1") ? QStringLiteral("1 - Operação de Importação")
                                                        : QStringLiteral("   - Sem informação"),
                              num(v("VALORTOTALSERV")), num(v("VALORTOTALDESC")), rt(s("CODBCCRED")), rt(s("STRIBPIS")),
                              num(v("BASECALCPIS")), num(v("ALIQPIS")), num(v("VALORPIS")), rt(s("STRIBCOFINS")),
                              num(v("BASECALCCOFINS")), num(v("ALIQCOFINS")), num(v("VALORCOFINS")),
                              rt(s("CODIGOCONTA")), rt(s("CENTROCUSTO")), rt(s("DESCRICAO"))});
            }
        } else if (g == Importacao) {
            QSqlQuery q = gBancoDados().select(QStringLiteral("SELECT * FROM QZSFisNFSrIm WHERE ") + nfs::condicaoChave() +
                                                   QStringLiteral(" ORDER BY REFERENCIA"),
                                               k.params());
            while (q.next()) {
                auto v = [&q](const char* c) { return q.value(QLatin1String(c)); };
                auto s = [&q](const char* c) { return q.value(QLatin1String(c)).toString(); };
                grid->addRow({data(s("REFERENCIA")), num(v("VALORTOTALSERV")), num(v("BASECALCPIS")), num(v("VALORPIS")),
                              data(s("DATAPAGPIS")), num(v("BASECALCCOFINS")), num(v("VALORCOFINS")),
                              data(s("DATAPAGCOFINS")),
                              s("LOCALEXECUCAO") == QLatin1String("0")
                                  ? QStringLiteral("0 - Executado no País")
                                  : QStringLiteral("1 - Executado no Exterior, cujo resultado se verifique no País")});
            }
        } else if (g == Processos) {
            preencheProcessos(grid, QStringLiteral("QZSFisNFSrPr"), nfs::condicaoChave());
        } else {
            preencheComplementos(grid, QStringLiteral("QZSFisNFSrCm"), nfs::condicaoChave(QStringLiteral("C")));
        }
    } catch (const DatabaseError& e) {
        MostraErroBanco(e);
    }
    QVector<AjusteColuna> ajustes;
    if (g == Itens) {
        ajustes = {{2, 1, QStringLiteral("0 - Operação no Mercado Interno")}};
    } else if (g == Importacao) {
        for (int c : {0, 4, 7}) ajustes.append({c, 1, QStringLiteral("99/99/9999")});
        ajustes.append({8, 1, QStringLiteral("1 - Executado no Exterior, cujo resultado se verifique no País")});
    } else if (g == Processos) {
        ajustes = {{1, 1, QStringLiteral("3 - Secretaria da Receita Federal do Brasil")}};
    }
    concluiGrade(g, ajustes, true);
}

DocumentDetailWindow* frmMovQZSNfs::criaDetalhe(int g) {
    switch (g) {
    case Itens: return new frmMovQZSNfsIt;
    case Importacao: return new frmMovQZSNfsIm;
    case Processos: return new frmMovQZSNfsPr;
    default: return new frmMovQZSNfsCm;
    }
}

DetailNote frmMovQZSNfs::notaDoDetalhe() const {
    return nfs::notaDoDetalhe(chave(), lblDescUnidade->text(), lblDescParticipante->text());
}

QWidget* frmMovQZSNfs::abreExclusaoLote() { return abreJanela(new frmMovQZSNfsExl); }

QWidget* frmMovQZSNfs::abreImportacao() { return abreJanela(new frmMovQZSNfsIer); }

}  // namespace vexqz
