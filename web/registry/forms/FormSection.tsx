// A titled part of a person or place form: a section named by its heading.
import { useId, type ReactNode } from 'react';

export function FormSection({ title, className, children }: { title: string; className?: string; children: ReactNode }) {
  const headId = useId();
  return (
    <section className={className} aria-labelledby={headId}>
      <h3 id={headId}>{title}</h3>
      {children}
    </section>
  );
}
