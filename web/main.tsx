// The page's entry: composes the page, applies the stored theme, creates the
// root and renders the application. Inside the desktop host the desktop start-up module
// (imported on demand by mountApp) opens the case folder first and renders
// the application when it is ready.
import './styles/index.css';
import { composePage } from './compose';
import { mountApp } from './shell/mountApp';

composePage();
mountApp();
