#!/usr/bin/env bash
# Every form class of the libraries is registered where it is defined, so the
# layout check opens it: a form added later without its registration fails
# here instead of going unchecked.
#   forms.sh SOURCE_DIR
set -euo pipefail
cd "$1"
folders="runtime framework pricing connectors payables purchasing slaughter"
# Bases the screens derive from, never shown on their own, and the list
# reports (over the report base, no windows).
bases='^(TF_Global_Form5|TF_Global_Form|TF_Single_Form5|TF_Single_Form|TF_DetailGrid5|TF_DetailGrid2|TF_EntryGrid5|TF_EntryGrid2|TF_Consult_Form5|TF_Pesquisa5|TF_PesquisaBase|TF_PesquisaCampos|TF_Print_Form5|TF_Listagem|TF_Listagem5)$'
# Form classes: TF_ classes over a design base or another form; reports
# (over QObject or the report base) are no windows.
classes=$(grep -rhoE '^class TF_[A-Za-z0-9_]+( final)? *: *public (TCF_[A-Za-z0-9_]+|TF_[A-Za-z0-9_]+|framework::LoginDialog|TFilter|QDialog)\b' \
            --include='*.h' $folders | awk '{print $2}' | sort -u | grep -vE "$bases" || true)
registered=$(grep -rhoE '^VORTA_FORM\(TF_[A-Za-z0-9_]+\)' --include='*.cpp' $folders | sed -E 's/VORTA_FORM\((.*)\)/\1/' | sort -u)
missing=$(comm -23 <(echo "$classes") <(echo "$registered"))
if [ -n "$missing" ]; then
  printf 'forms without VORTA_FORM registration (the layout check does not open them):\n%s\n' "$missing" >&2
  exit 1
fi
