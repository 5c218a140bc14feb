// The toast every data store shows when a save fails.
import { StorageFullError } from './storageFull';
import { SAVE_FAILED_TOAST, STORAGE_FULL_TOAST } from './workspaceTypes';

export function saveFailureText(error: unknown): string {
  const isFull =
    error instanceof StorageFullError ||
    (typeof error === 'object' && error !== null && (error as { name?: unknown }).name === 'StorageFullError');
  return isFull ? STORAGE_FULL_TOAST : SAVE_FAILED_TOAST;
}
