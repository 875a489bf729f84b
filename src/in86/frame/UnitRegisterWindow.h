#pragma once
// The base of the IN86 registers keyed by the company's unit: the stock registers, the goods
// and service notes and the complements every note family configures.
#include <functional>

#include <QSqlRecord>

#include "frame/RegisterWindow.h"

namespace vexqz {

// What every IN86 register asks of the frame beyond its defaults: a delete that removed the
// row clears the window.
void in86RegisterDefaults(RegisterWindow::Config& c);

// A register of the company's units: the unit as the first link of the key, its name, the
// first unit of the company, the focus back on the unit after Limpar; description labels
// beside rows of fields and the buttons of the register's IN86 file and import.
class UnitRegisterWindow : public RegisterWindow {
    Q_OBJECT
public:
    using RegisterWindow::RegisterWindow;

protected:
    void vaiParaChave() override;
    // Every description beside the key (the unit's name, the item's, the rows' of conclui) blank.
    void keyShownWithoutRow() override;
    // The unit link: checked against UNIDADE, its name in lblDescUnidade.
    KeyField eloUnidade();
    // A description label beside a row of the fields.
    void rotulo(const QString& nome, int linha);
    void descreve(const QString& label, const QString& texto);
    // Moves fields, each with its label, to the end of a row of the key (after its field and the
    // description beside it), so that a field reads as belonging to that row.
    void appendToRow(int linha, const QStringList& campos);
    // The name of the row's unit (CODIGOUNIDADE of r) in lblDescUnidade, as a row is shown.
    void descreveUnidade(const QSqlRecord& r);
    // An item code's description (an unregistered item is accepted with none).
    void descreveItem(const QString& label, const QString& codigo);
    void botoesArquivo(std::function<QWidget*()> gerador);
    static Field campo(const QString& nome, const QString& rotulo, int largura, const QString& dica);
    static Field campoData(const QString& nome, const QString& rotulo, const QString& dica);
    // A number of 23 checked by regra; a refusal shows no icon.
    Field campoNumero(const QString& nome, const QString& rotulo, const QString& dica,
                      std::function<QString(QString&)> regra);
    // A one-character choice of itens kept in coluna, described in rotuloDescricao by descricao;
    // mensagem (with no icon) when the value is none of them.
    Field campoOpcoes(const QString& nome, const QString& rotulo, const QString& dica, const QString& coluna,
                      const QStringList& itens, const QString& rotuloDescricao,
                      std::function<QString(const QString&)> descricao, const QString& mensagem);
    // The F2 list of nome's box (a line edit among the fields or the key): titulo, sql, params.
    void consulta(const QString& nome, const QString& titulo, const QString& sql, const QVariantList& params);
    // The F2 lists of the key of a third party's goods note (unit, participant, model, number)
    // follow the key k typed so far, over the headers' table; false for another box.
    bool consultaChaveTerceiros(const QString& nome, const QString& cabecalhos, const QVariantList& k);
    // The model (txtTipoDocumento, 2) and the series (txtSerie, 5) of an own goods note, kept
    // blank-padded in TIPODOCUMENTO and SERIE, the model described in txtDescriçãoNota.
    static Field campoModeloNota();
    static Field campoSerieNota();
    // The same two shown only, beside the key (rows 1 and 2 of the second column): a line and
    // its complement show what their note holds.
    static QVector<Field> modeloSerieMostrados();
    // The start of every description on this base: a register of the company's rows, named
    // nome, titled titulo, over tabela, "&Anterior" on the button.
    static Config unitRegisterConfig(const QString& nome, const QString& titulo, const QString& tabela);
    // A link naming an item (20, blank-padded), whose description goes to rotuloDescricao.
    KeyField eloItem(const QString& nome, const QString& rotulo, const QString& coluna, const QString& dica,
                     const QString& rotuloDescricao);
    // Builds the window: the description labels beside their rows, the file buttons, the
    // fields cleared and the first unit of the company proposed.
    void conclui(Config& c, const QList<QPair<QString, int>>& rotulos, std::function<QWidget*()> gerador);

private:
    // The labels that describe a link of the key or the key itself.
    QStringList m_keyDescriptions;
};

}  // namespace vexqz
