#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

class QWidget;

namespace zorv {

class TZorv;

/// The beneficiary search frame as the report wizard's page 4 uses it.
class IPesquisaBeneficiario {
public:
    virtual ~IPesquisaBeneficiario() = default;
    /// The frame's widget, placed on the page.
    virtual QWidget* Quadro() = 0;
    /// Prepares the search on the declaration, in selection mode.
    virtual void Inicializa(TZorv& zorv) = 0;
    /// The masked CPF/CNPJ of the selected row; blank when none.
    virtual QString GetCpfCnpj() = 0;
    /// The search found no beneficiary.
    virtual bool ListaVazia() = 0;
    /// A double click on the frame's grid runs this (the wizard's Next).
    virtual void SetAoEscolher(std::function<void()> acao) = 0;
    /// Drops the frame's references to the declaration.
    virtual void Finaliza() = 0;
};

/// The saved-declarations frame as the report wizard's page 3 uses it.
class IPesquisaDeclaracoes {
public:
    virtual ~IPesquisaDeclaracoes() = default;
    virtual QWidget* Quadro() = 0;
    /// 0 written and not transmitted, 1 transmitted, 2 all written files.
    virtual void SetModoPesquisa(int modo) = 0;
    /// Lists only the declarations whose receipt file exists.
    virtual void SetSomenteComRecibo(bool valor) = 0;
    /// The folder searched.
    virtual void SetPasta(const QString& pasta) = 0;
    /// Clears the list, searches the folder and shows the files found; from
    /// then on `lista` holds the full paths of the selected files (it must
    /// outlive the frame's use).
    virtual void Inicia(QStringList* lista) = 0;
    virtual void LimpaSelecao() = 0;
    /// Runs after every change of the selection.
    virtual void SetAoMudarSelecao(std::function<void()> acao) = 0;
};

/// Where the report wizard gets its frames and its folder dialog. The frames
/// come from other windows, which fill the makers at start-up; an empty maker
/// leaves its page with a notice only.
struct TQuadrosAssistRelatorios {
    std::function<std::unique_ptr<IPesquisaBeneficiario>(QWidget* pai)> CriaPesquisaBeneficiario;
    std::function<std::unique_ptr<IPesquisaDeclaracoes>(QWidget* pai)> CriaPesquisaDeclaracoes;
    /// The folder dialog "Selecione uma Pasta" from `inicial`: true and `pasta`
    /// set when one was chosen. Empty: the UI hooks' folder chooser.
    std::function<bool(const QString& inicial, QString& pasta)> SelecionaPasta;
};

/// The makers the program (or a test) installed.
TQuadrosAssistRelatorios& QuadrosAssistRelatorios();

} // namespace zorv
