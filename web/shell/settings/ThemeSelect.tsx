import { isThemeId, THEME_IDS, THEMES } from '../../ui/themes';
import { useTheme } from '../../ui/useTheme';

/** The theme choice of the settings dialog. */
export function ThemeSelect() {
  const { theme, setTheme } = useTheme();
  return (
    <label className="theme-select">
      Motyw
      <select
        aria-label="Motyw"
        value={theme.id}
        onChange={(event) => {
          if (isThemeId(event.target.value)) setTheme(event.target.value);
        }}
      >
        {THEME_IDS.map((id) => (
          <option key={id} value={id}>
            {THEMES[id].label}
          </option>
        ))}
      </select>
    </label>
  );
}
